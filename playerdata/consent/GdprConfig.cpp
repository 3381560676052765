/*
 * Loads the consent settings and answers questions about them for the device's culture. Load
 * guards against an asset without purposes by turning to the shipped file. Texts and fonts are
 * chosen from the culture that GetCultureInfo reads anew at each call, while the two legal links
 * depend on whether a custom one is set.
 */
#include "playerdata/consent/GdprConfig.h"

#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/SystemInfo.h"
#include "engine/reflection/RecordSerializer.h"
#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::GDPR {

std::shared_ptr<GdprConfig> GdprConfig::Load() {
    std::shared_ptr<GdprConfig> loaded = Engine::Resources::Load<GdprConfig>(ResourcePath);
    // A null result is returned as it is: the fallback below serves an asset that loaded but lists
    // no purposes.
    if (!loaded || !loaded->StaticConfig.Purposes.empty()) return loaded;
    // An overlay replaces the whole asset; one without purposes would leave the pop-up with
    // nothing to ask, so the shipped asset is kept instead.
    std::filesystem::path shippedFile =
        Engine::Resources::ContentRoot() / "Resources" / (std::string(ResourcePath) + ".json");
    std::optional<std::filesystem::path> read = Engine::Resources::Resolve(ResourcePath);
    // Path equality compares the spelling, so shippedFile has to be put together the way Resolve
    // does it. When they match, there is no second file to try.
    if (!read || *read == shippedFile) return loaded;
    std::ifstream in(shippedFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    // Parsed straight from the file, because Resources::Load would pick the overlay again.
    std::optional<GdprConfig> shipped =
        in ? Engine::RecordSerializer::FromJson<GdprConfig>(text.str(), &error) : std::nullopt;
    if (!shipped || shipped->StaticConfig.Purposes.empty()) {
        Engine::Debug::LogError("[GdprConfig] '" + read->string() +
                                "' has no purposes, and no shipped asset with purposes replaces it.");
        return loaded;
    }
    Engine::Debug::LogError("[GdprConfig] '" + read->string() +
                            "' has no purposes: it is refused and the shipped asset is used.");
    return std::make_shared<GdprConfig>(std::move(*shipped));
}

GdprConfig::CultureInfo GdprConfig::GetCultureInfo() {
    CultureInfo culture;
    culture.Name = Engine::SystemInfo::CurrentCultureName();
    // For a name without a dash, such as "de", find gives npos and substr keeps the whole name.
    culture.TwoLetterISOLanguageName = culture.Name.substr(0, culture.Name.find('-'));
    return culture;
}

const LanguageLocalisation* GdprConfig::GetLanguageLocalisation() const {
    if (LanguageLocalisations.empty()) return nullptr;
    CultureInfo culture = GetCultureInfo();
    for (const auto& localisation : LanguageLocalisations) {
        // List order decides, not the closer match: for "pt-BR" an entry "pt" placed before
        // "pt-BR" wins. The returned pointer leads into LanguageLocalisations and lasts only until
        // that vector changes.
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
    // A custom link wins as soon as it is not empty.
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
