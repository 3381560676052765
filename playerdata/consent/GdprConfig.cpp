#include "playerdata/consent/GdprConfig.h"

#include "engine/reflection/Resources.h"
#include "engine/core/SystemInfo.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::GDPR {

std::shared_ptr<GdprConfig> GdprConfig::Load() {
    return Engine::Resources::Load<GdprConfig>(ResourcePath);
}

GdprConfig::CultureInfo GdprConfig::GetCultureInfo() {
    CultureInfo culture;
    culture.Name = Engine::SystemInfo::CurrentCultureName();
    culture.TwoLetterISOLanguageName = culture.Name.substr(0, culture.Name.find('-'));
    return culture;
}

const LanguageLocalisation* GdprConfig::GetLanguageLocalisation() const {
    if (LanguageLocalisations.empty()) return nullptr;
    CultureInfo culture = GetCultureInfo();
    for (const auto& localisation : LanguageLocalisations) {
        if (localisation.isoCode == culture.Name || localisation.isoCode == culture.TwoLetterISOLanguageName)
            return &localisation;
    }
    return &LanguageLocalisations.front();
}

std::optional<std::string> GdprConfig::GetTranslation(const std::string& key) const {
    const LanguageLocalisation* localisation = GetLanguageLocalisation();
    return localisation ? localisation->GetTranslation(key) : std::nullopt;
}

std::shared_ptr<GdprFontAsset> GdprConfig::GetFontAsset() {
    return StaticConfig.GetFont(GetCultureInfo().Name);
}

std::string GdprConfig::GetTermsUrl() const {
    return customTermsUrl.empty() ? StaticConfig.TermsLink : customTermsUrl;
}

std::string GdprConfig::GetPrivacyPolicyUrl() const {
    return customPrivacyPolicyUrl.empty() ? StaticConfig.PrivacyPolicyLink : customPrivacyPolicyUrl;
}

void GdprConfig::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<GdprConfig>("Zarvex.GDPR.GdprConfig")
        .Field("debugCulture", &GdprConfig::debugCulture)
        .Field("customTermsUrl", &GdprConfig::customTermsUrl)
        .Field("customPrivacyPolicyUrl", &GdprConfig::customPrivacyPolicyUrl)
        .Field("forceLandscapeInEditor", &GdprConfig::forceLandscapeInEditor)
        .Field("LanguageLocalisations", &GdprConfig::LanguageLocalisations)
        .Field("indexPageToUse", &GdprConfig::indexPageToUse)
        .Field("StaticConfig", &GdprConfig::StaticConfig);
}

}  // namespace Zarvex::GDPR
