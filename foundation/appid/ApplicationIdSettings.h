#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/reflection/TypeRegistry.h"
#include "foundation/appid/VersionNumber.h"

namespace Zarvex::ApplicationId {

// The app's identity, an authored settings asset at PATH_IN_RESOURCES.
class ApplicationIdSettings {
public:
    static constexpr const char* PATH_IN_RESOURCES = "ApplicationId/ApplicationIdSettings";
    static constexpr const char* MissingSettingsLine =
        "Could not find settings for the ApplicationId. Please run once in Editor mode to generate them in "
        "your "
        "Resources folder.";

    // The asset, or null with the error line when it is missing or unreadable.
    static std::shared_ptr<ApplicationIdSettings> GetSettings();

    // Computes EntityId and VersionAsObject from the stored fields.
    void OnAfterDeserialize();
    void OnBeforeSerialize() {}

    const std::string& OrgSlug() const { return _orgSlug; }
    std::string AppSlug() const { return _appSlug.value_or(std::string()); }
    // Empty until the asset was read.
    std::string EntityId() const { return _entityId.value_or(std::string()); }
    const std::string& Version() const { return _version; }
    // 0.0 until the asset was read, and when the version text is not a version.
    VersionNumber VersionAsObject() const { return _versionAsObject.value_or(VersionNumber{}); }
    std::int32_t BuildNumber() const { return _buildNumber; }
    std::int32_t VersionCode() const { return _versionCode; }

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    // Stored fields, in order.
    std::string _orgSlug = "zarvex";
    std::optional<std::string> _appSlug;
    std::string _version = "0.0.1";
    std::int32_t _buildNumber = 0;
    std::int32_t _versionCode = 0;
    // Computed after loading.
    std::optional<std::string> _entityId;
    std::optional<VersionNumber> _versionAsObject;
};

}  // namespace Zarvex::ApplicationId
