/*
 * Brings the registration of all the consent types together in one call. Enumerations go first,
 * then the records and settings assets, the services, and last the pop-up's components. Each type
 * describes itself in its own registration function, and this code decides only the order and
 * guards against a second run.
 */
#include "playerdata/consent/ConsentTypes.h"

#include "engine/reflection/TypeRegistry.h"
#include "playerdata/consent/AbstractPage.h"
#include "playerdata/consent/Consent.h"
#include "playerdata/consent/ConsentKeys.h"
#include "playerdata/consent/ConsentStorage.h"
#include "playerdata/consent/ContentSizeManager.h"
#include "playerdata/consent/CustomFont.h"
#include "playerdata/consent/FirstPage.h"
#include "playerdata/consent/ForceQuitReason.h"
#include "playerdata/consent/GDPRManager.h"
#include "playerdata/consent/GdprConfig.h"
#include "playerdata/consent/GdprConsent.h"
#include "playerdata/consent/GdprConsentSettings.h"
#include "playerdata/consent/GdprFontAsset.h"
#include "playerdata/consent/GdprLabel.h"
#include "playerdata/consent/GdprPopupBehaviour.h"
#include "playerdata/consent/GdprStringStringDictionary.h"
#include "playerdata/consent/LanguageLocalisation.h"
#include "playerdata/consent/LocalizedText.h"
#include "playerdata/consent/MainPage.h"
#include "playerdata/consent/PartnerConfig.h"
#include "playerdata/consent/PartnerLineBehaviour.h"
#include "playerdata/consent/PartnersPage.h"
#include "playerdata/consent/PendingConsentSend.h"
#include "playerdata/consent/PurposeBehaviour.h"
#include "playerdata/consent/PurposeConfig.h"
#include "playerdata/consent/StaticConfig.h"

namespace Zarvex {

void RegisterConsentTypes(Engine::TypeRegistry& registry) {
    using namespace GDPR;
    // ConsentStorage stands for the whole set here: if the registry knows it, the call returns
    // without registering anything. Registering that class on its own beforehand would therefore
    // leave all the other types out.
    if (registry.Of<ConsentStorage>()) return;  // already registered
    RegisterConsent(registry);
    RegisterConsentKeys(registry);
    RegisterForceQuitReason(registry);
    PendingConsentSend::RegisterType(registry);
    // A new record, asset or component needs its own line in this list, as nothing here discovers
    // types by itself.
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
    // The pop-up's components, which its templates name (over the interface's types).
    GdprLabel::RegisterType(registry);
    ContentSizeManager::RegisterType(registry);
    LocalizedText::RegisterType(registry);
    // The base page goes in ahead of FirstPage, whose own registration names AbstractPage as its
    // base.
    AbstractPage::RegisterType(registry);
    FirstPage::RegisterType(registry);
    MainPage::RegisterType(registry);
    PartnersPage::RegisterType(registry);
    GdprPopupBehaviour::RegisterType(registry);
    PurposeBehaviour::RegisterType(registry);
    PartnerLineBehaviour::RegisterType(registry);
}

}  // namespace Zarvex
