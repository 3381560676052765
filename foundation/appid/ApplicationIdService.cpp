/*
 * Serves the app's identity to other code as a service. Init fetches the settings asset once and
 * keeps a shared pointer to it; each getter forwards to the asset or falls back to an empty value.
 */
#include "foundation/appid/ApplicationIdService.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::ApplicationId {

Services::ServiceStatus ApplicationIdService::Init() {
    // May be null. The getters test for it, so they also answer with the defaults when called
    // before Init.
    _settings = ApplicationIdSettings::GetSettings();
    return Services::ServiceStatus::SUCCESS;
}

std::string ApplicationIdService::OrgSlug() const {
    return _settings ? _settings->OrgSlug() : std::string();
}
std::string ApplicationIdService::AppSlug() const {
    return _settings ? _settings->AppSlug() : std::string();
}
std::string ApplicationIdService::EntityId() const {
    return _settings ? _settings->EntityId() : std::string();
}
std::string ApplicationIdService::Version() const {
    return _settings ? _settings->Version() : std::string();
}
VersionNumber ApplicationIdService::VersionAsObject() const {
    return _settings ? _settings->VersionAsObject() : VersionNumber{};
}
std::int32_t ApplicationIdService::BuildNumber() const {
    return _settings ? _settings->BuildNumber() : 0;
}
std::int32_t ApplicationIdService::VersionCode() const {
    return _settings ? _settings->VersionCode() : 0;
}

void ApplicationIdService::RegisterType(Engine::TypeRegistry& registry) {
    // IService must already be in the registry; RegisterFoundationExecutorTypes checks this before
    // it calls here.
    registry.Class<ApplicationIdService>("Zarvex.ApplicationId.ApplicationIdService")
        .Implements<Services::IService>();
}

}  // namespace Zarvex::ApplicationId
