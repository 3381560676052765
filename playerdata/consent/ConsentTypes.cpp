#include "playerdata/consent/ConsentTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "playerdata/consent/Consent.h"
#include "playerdata/consent/ConsentKeys.h"
#include "playerdata/consent/ConsentStorage.h"
#include "playerdata/consent/CustomFont.h"
#include "playerdata/consent/ForceQuitReason.h"
#include "playerdata/consent/GDPRManager.h"
#include "playerdata/consent/GdprConfig.h"
#include "playerdata/consent/GdprConsent.h"
#include "playerdata/consent/GdprConsentSettings.h"
#include "playerdata/consent/GdprFontAsset.h"
#include "playerdata/consent/LanguageLocalisation.h"
#include "playerdata/consent/PartnerConfig.h"
#include "playerdata/consent/PurposeConfig.h"
#include "playerdata/consent/StaticConfig.h"
#include "playerdata/consent/StringStringDictionary.h"

namespace Zarvex {

void RegisterConsentTypes(Engine::TypeRegistry& registry) {
    using namespace GDPR;
    if (registry.Of<ConsentStorage>()) return;  // already registered
    RegisterConsent(registry);
    RegisterConsentKeys(registry);
    RegisterForceQuitReason(registry);
    PurposeConfig::RegisterType(registry);
    PartnerConfig::RegisterType(registry);
    GdprFontAsset::RegisterType(registry);
    CustomFont::RegisterType(registry);
    StaticConfig::RegisterType(registry);
    StringStringDictionary::RegisterType(registry);
    LanguageLocalisation::RegisterType(registry);
    GdprConfig::RegisterType(registry);
    GdprConsentSettings::RegisterType(registry);
    GdprConsent::RegisterType(registry);
    ConsentStorage::RegisterType(registry);
    GDPRManager::RegisterType(registry);
}

}  // namespace Zarvex
