#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/appid/ApplicationIdSettings.h"
#include "foundation/appid/VersionNumber.h"
#include "foundation/services/IService.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::ApplicationId {

// The app's identity from its settings asset. Without the asset every text reads empty and
// every number 0 (the backend protocol then uses its own entity id).
class ApplicationIdService : public virtual Services::IService {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    // Loads the asset; SUCCESS even when it is missing (its error line is written).
    Services::ServiceStatus Init() override;
    void ResetService() override {}

    std::string OrgSlug() const;
    std::string AppSlug() const;
    std::string EntityId() const;
    std::string Version() const;
    VersionNumber VersionAsObject() const;
    std::int32_t BuildNumber() const;
    std::int32_t VersionCode() const;

    const std::shared_ptr<ApplicationIdSettings>& Settings() const { return _settings; }

private:
    std::shared_ptr<ApplicationIdSettings> _settings;
};

}  // namespace Zarvex::ApplicationId
