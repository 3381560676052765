#include "playerdata/consent/GdprConsentSettings.h"

#include "engine/reflection/Resources.h"

namespace Zarvex::GDPR {

std::shared_ptr<GdprConsentSettings> GdprConsentSettings::Load() {
    return Engine::Resources::Load<GdprConsentSettings>(ResourcePath);
}

}  // namespace Zarvex::GDPR
