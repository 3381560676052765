#pragma once
#include <memory>
#include <string>

#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeRegistry.h"
#include "foundation/services/ServiceType.h"

namespace Zarvex::Ads {

// Base of a mediation provider's own settings asset, kept under "Ads/".
class MediationConfigTemplate {
public:
    static constexpr const char* FILE_PATH = "Ads";
    static void RegisterType(Engine::TypeRegistry& registry);
    virtual ~MediationConfigTemplate() = default;

    const std::string& Name() const { return name; }

    // The resource "Ads/" + T's simple name; none when there is no such resource.
    template <class T>
    static std::shared_ptr<T> GetInstance() {
        const Engine::TypeInfo* type = Engine::TypeRegistry::Main().Of<T>();
        std::string fullName = type ? type->Name() : Services::ServiceType::DottedName(typeid(T));
        auto dot = fullName.rfind('.');
        std::string path =
            std::string(FILE_PATH) + "/" + (dot == std::string::npos ? fullName : fullName.substr(dot + 1));
        if (!type || !Engine::Resources::Resolve(path)) return nullptr;
        return Engine::Resources::Load<T>(path);
    }

protected:
    std::string name;
};

}  // namespace Zarvex::Ads
