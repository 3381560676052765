/*
 * Loads the settings asset that names the consent host and registers its field with the reflection
 * layer.
 */
#include "playerdata/consent/GdprConsentSettings.h"

#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::GDPR {

std::shared_ptr<GdprConsentSettings> GdprConsentSettings::Load() {
    return Engine::Resources::Load<GdprConsentSettings>(ResourcePath);
}

// The field is registered as non-public and serialized, although the struct's member is public.
void GdprConsentSettings::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<GdprConsentSettings>("Zarvex.GDPR.GdprConsentSettings")
        .Field("_baseUrl", &GdprConsentSettings::_baseUrl,
               Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized);
}

}  // namespace Zarvex::GDPR
