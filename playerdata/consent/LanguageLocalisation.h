/*
 * Pairs a language code with its texts, looked up by key.
 */
#pragma once
#include <optional>
#include <string>

#include "playerdata/consent/GdprStringStringDictionary.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::GDPR {

// The texts of one language ("fr-FR" or "fr").
struct LanguageLocalisation {
    static void RegisterType(Engine::TypeRegistry& registry);

    std::string isoCode;
    StringStringDictionary localisationMap;

    LanguageLocalisation() = default;
    explicit LanguageLocalisation(std::string code) : isoCode(std::move(code)) {}

    // Returns a copy; nullopt means the key is absent, while a key stored with an empty text gives
    // that empty text.
    std::optional<std::string> GetTranslation(const std::string& key) const {
        if (const std::string* text = localisationMap.Find(key)) return *text;
        return std::nullopt;
    }
    // A first translation wins.
    void AddTranslation(const std::string& key, const std::string& translation) {
        // The check is needed because Add itself appends duplicates: adding "ok" as "Oui" and then
        // as "Bien" keeps "Oui".
        if (!localisationMap.ContainsKey(key)) localisationMap.Add(key, translation);
    }
};

}  // namespace Zarvex::GDPR
