/*
 * Loads the identity asset, derives values from its stored text and describes it to the type
 * registry. The derived values are filled in after deserialization, so they reflect the fields as
 * they were read.
 */
#include "foundation/appid/ApplicationIdSettings.h"

#include "engine/core/Debug.h"
#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::ApplicationId {

std::shared_ptr<ApplicationIdSettings> ApplicationIdSettings::GetSettings() {
    auto asset = Engine::Resources::Load<ApplicationIdSettings>(PATH_IN_RESOURCES);
    if (!asset) Engine::Debug::LogError(MissingSettingsLine);
    return asset;
}

void ApplicationIdSettings::OnAfterDeserialize() {
    // With the default organisation slug and an app slug of "demo" this gives "zarvex.demo"; an
    // absent app slug counts as empty text.
    _entityId = _orgSlug + "." + _appSlug.value_or(std::string());
    // Text that does not parse becomes a default VersionNumber, so a bad version does not stop the
    // load.
    _versionAsObject = VersionNumber::TryParse(_version).value_or(VersionNumber{});
}

void ApplicationIdSettings::RegisterType(Engine::TypeRegistry& registry) {
    // The fields are private, so they carry both flags: non-public, yet written to and read from
    // the asset. EntityId appears below only as a property, since it is computed again after a
    // load and not stored.
    constexpr auto stored = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    registry.Class<ApplicationIdSettings>("Zarvex.ApplicationId.ApplicationIdSettings")
        .Field("_orgSlug", &ApplicationIdSettings::_orgSlug, stored)
        .Field("_appSlug", &ApplicationIdSettings::_appSlug, stored)
        .Field("_version", &ApplicationIdSettings::_version, stored)
        .Field("_buildNumber", &ApplicationIdSettings::_buildNumber, stored)
        .Field("_versionCode", &ApplicationIdSettings::_versionCode, stored)
        .Property("OrgSlug", &ApplicationIdSettings::OrgSlug)
        .Property("AppSlug", &ApplicationIdSettings::AppSlug)
        .Property("EntityId", &ApplicationIdSettings::EntityId)
        .Property("Version", &ApplicationIdSettings::Version)
        .Property("BuildNumber", &ApplicationIdSettings::BuildNumber)
        .Property("VersionCode", &ApplicationIdSettings::VersionCode);
}

}  // namespace Zarvex::ApplicationId
