#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "playerdata/consent/LanguageLocalisation.h"
#include "playerdata/consent/StaticConfig.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::GDPR {

// The consent settings asset (resource "GdprConfig"): the texts of every language, optional
// replacement legal links, and the built-in tables.
class GdprConfig {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* ResourcePath = "GdprConfig";

    struct CultureInfo {
        std::string Name;                      // "pt-BR"
        std::string TwoLetterISOLanguageName;  // "pt"
    };

    // Authoring aids; nothing in the app reads them.
    std::string debugCulture;
    std::string customTermsUrl;
    std::string customPrivacyPolicyUrl;
    bool forceLandscapeInEditor = false;
    std::vector<LanguageLocalisation> LanguageLocalisations;
    std::int32_t indexPageToUse = 0;
    class StaticConfig StaticConfig;

    // The asset, or none when it is missing or broken. An overlay without purposes is refused
    // with an error line and the shipped asset is used.
    static std::shared_ptr<GdprConfig> Load();

    static CultureInfo GetCultureInfo();
    // The first localisation matching the culture's name or its language, else the first one.
    const LanguageLocalisation* GetLanguageLocalisation() const;
    std::optional<std::string> GetTranslation(const std::string& key) const;
    std::shared_ptr<GdprFontAsset> GetFontAsset();
    void UnloadAssets() { StaticConfig.UnloadAssets(); }
    std::string GetTermsUrl() const;
    std::string GetPrivacyPolicyUrl() const;
};

}  // namespace Zarvex::GDPR
