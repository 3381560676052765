#pragma once
#include <memory>
#include <string>

#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeRegistry.h"
#include "foundation/services/ServiceType.h"
#include "foundation/settings/IScriptableSingleton.h"

namespace Zarvex::Settings {

// The one instance of the settings-asset type T (which derives from this) for the run. Found,
// in order: the resource named after T's short name, the first loaded asset of T, the resource
// "ShellData/" + that name; otherwise a default T, without any message. OnInit runs once for
// each instance obtained. Main thread only.
template <class T>
class SettingsAssetSingleton : public IScriptableSingleton {
public:
    static std::shared_ptr<T> Instance() {
        if (!_instance) _instance = CreateOrFetchSettingsAsset();
        return _instance;
    }
    // Replaces the held instance; null makes the next Instance look it up again.
    static void SetInstance(std::shared_ptr<T> instance) { _instance = std::move(instance); }
    static void CreateCurrentInstance() { Instance(); }

    // T's short name (its registered name after the last ".") followed by ".asset".
    static std::string GetFilename() {
        const Engine::TypeInfo* type = Engine::TypeRegistry::Main().Of<T>();
        std::string name = type ? type->Name() : Services::ServiceType::DottedName(typeid(T));
        auto dot = name.rfind('.');
        if (dot != std::string::npos) name = name.substr(dot + 1);
        return name + ".asset";
    }

private:
    static std::shared_ptr<T> CreateOrFetchSettingsAsset() {
        std::string filename = GetFilename();
        std::string resourceName = filename.substr(0, filename.find('.'));
        std::shared_ptr<T> found = LoadQuietly(resourceName);
        if (!found) {
            if (const Engine::TypeInfo* type = Engine::TypeRegistry::Main().Of<T>()) {
                auto loaded = Engine::Resources::LoadedOfType(*type);
                if (!loaded.empty())
                    found = std::shared_ptr<T>(loaded.front().Object,
                                               static_cast<T*>(loaded.front().Object.get()));
            }
        }
        if (!found) found = LoadQuietly("ShellData/" + resourceName);
        if (!found) found = std::make_shared<T>();
        found->OnInit();
        return found;
    }
    // A missing file loads nothing and writes nothing; a broken one writes the loader's line.
    static std::shared_ptr<T> LoadQuietly(const std::string& path) {
        if (!Engine::Resources::Resolve(path)) return nullptr;
        return Engine::Resources::Load<T>(path);
    }

    static inline std::shared_ptr<T> _instance;
};

}  // namespace Zarvex::Settings
