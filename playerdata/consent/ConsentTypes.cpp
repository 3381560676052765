#include "playerdata/consent/ConsentTypes.h"

#include "engine/reflection/TypeBuilder.h"
#include "foundation/services/IService.h"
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
#include "playerdata/consent/GdprStringStringDictionary.h"

namespace Zarvex {

void RegisterConsentTypes(Engine::TypeRegistry& registry) {
    using namespace GDPR;
    if (registry.Of<ConsentStorage>()) return;  // already registered
    constexpr auto Hidden = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;

    registry.Enum<Consent>("Zarvex.GDPR.Consent", {{"Declined", 0}, {"Accepted", 1}, {"Mandatory", 2}});
    registry.Enum<ConsentKeys>("Zarvex.GDPR.ConsentKeys", {{"DebugMaintain", 0},
                                                           {"FirstPartyAnalytics", 1},
                                                           {"ThirdPartyAnalytics", 2},
                                                           {"InAppMonetisation", 3},
                                                           {"UserAcquisition", 4},
                                                           {"RevenueAttribution", 5},
                                                           {"InstallAttribution", 6},
                                                           {"ProductFunctionality", 7}});
    registry.Enum<ForceQuitReason>("Zarvex.GDPR.ForceQuitReason",
                                   {{"No", 0}, {"MaxRetry", 1}, {"UserButton", 2}});

    registry.Class<PurposeConfig>("Zarvex.GDPR.PurposeConfig")
        .Field("Id", &PurposeConfig::Id)
        .Field("Mandatory", &PurposeConfig::Mandatory)
        .Field("NeededFlags", &PurposeConfig::NeededFlags)
        .Field("Partners", &PurposeConfig::Partners)
        .Field("TitleKey", &PurposeConfig::TitleKey)
        .Field("DescriptionKey", &PurposeConfig::DescriptionKey);
    registry.Class<PartnerConfig>("Zarvex.GDPR.PartnerConfig")
        .Field("Name", &PartnerConfig::Name)
        .Field("Url", &PartnerConfig::Url);
    registry.Class<GdprFontAsset>("Zarvex.GDPR.GdprFontAsset").Field("fontFile", &GdprFontAsset::fontFile);
    registry.Class<CustomFont>("Zarvex.GDPR.CustomFont")
        .Field("isoCode", &CustomFont::isoCode)
        .Field("fontAssetName", &CustomFont::fontAssetName);
    registry.Class<StaticConfig>("Zarvex.GDPR.StaticConfig")
        .Field("TermsLink", &StaticConfig::TermsLink)
        .Field("PrivacyPolicyLink", &StaticConfig::PrivacyPolicyLink)
        .Field("Purposes", &StaticConfig::Purposes)
        .Field("_partners", &StaticConfig::_partners, Hidden)
        .Field("_customFonts", &StaticConfig::_customFonts, Hidden);
    registry.Class<StringStringDictionary>("Zarvex.GDPR.StringStringDictionary")
        .Field("keys", &StringStringDictionary::keys)
        .Field("values", &StringStringDictionary::values);
    registry.Class<LanguageLocalisation>("Zarvex.GDPR.LanguageLocalisation")
        .Field("isoCode", &LanguageLocalisation::isoCode)
        .Field("localisationMap", &LanguageLocalisation::localisationMap);
    registry.Class<GdprConfig>("Zarvex.GDPR.GdprConfig")
        .Field("debugCulture", &GdprConfig::debugCulture)
        .Field("customTermsUrl", &GdprConfig::customTermsUrl)
        .Field("customPrivacyPolicyUrl", &GdprConfig::customPrivacyPolicyUrl)
        .Field("forceLandscapeInEditor", &GdprConfig::forceLandscapeInEditor)
        .Field("LanguageLocalisations", &GdprConfig::LanguageLocalisations)
        .Field("indexPageToUse", &GdprConfig::indexPageToUse)
        .Field("StaticConfig", &GdprConfig::StaticConfig);
    registry.Class<GdprConsentSettings>("Zarvex.GDPR.GdprConsentSettings")
        .Field("_baseUrl", &GdprConsentSettings::_baseUrl, Hidden);
    registry.Class<GdprConsent>("Zarvex.GDPR.GdprConsent");

    registry.Class<ConsentStorage>("Zarvex.GDPR.ConsentStorage").Implements<Services::IService>();
    registry.Class<GDPRManager>("Zarvex.GDPR.GDPRManager").Implements<Services::IService>();
}

}  // namespace Zarvex
