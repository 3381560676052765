/*
 * Builds the list of provider configs from a JSON resource and keeps the result for later callers.
 * Each entry's type is looked up in AnalyticsProviderRegistry, whose factory makes the matching
 * config object, so the config types must be registered before the first load. An entry that
 * cannot be built is skipped and the rest still load.
 */
#include <nlohmann/json.hpp>

#include "analytics/providers/AnalyticsProviderConfig.h"

#include "analytics/providers/AnalyticsProviderRegistry.h"
#include "engine/reflection/Resources.h"
#include "foundation/logging/ZarLog.h"

namespace Zarvex::Analytics {
namespace {

std::shared_ptr<AnalyticsProviderConfig>& Cached() {
    static std::shared_ptr<AnalyticsProviderConfig> instance;
    return instance;
}

std::string Text(const Engine::OrderedJson& entry, const char* key) {
    // A missing key and a value of another kind both give an empty string, so "name": 5 reads as
    // no name.
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::shared_ptr<AnalyticsProviderConfig> AnalyticsProviderConfig::Instance() {
    // A null result is not kept as an answer: while the resource is missing or broken, each call
    // loads it again.
    if (!Cached()) Cached() = Load();
    return Cached();
}

void AnalyticsProviderConfig::ClearInstance() {
    Cached().reset();
}

std::shared_ptr<AnalyticsProviderConfig> AnalyticsProviderConfig::Load() {
    auto json = Engine::Resources::LoadJson(PATH_IN_RESOURCES);
    if (!json || !json->is_object()) return nullptr;
    auto config = std::make_shared<AnalyticsProviderConfig>();
    auto list = json->find("configurations");
    // Valid JSON without a usable list gives a config whose configurations pointer stays null,
    // unlike an empty array, which gives an empty list.
    if (list == json->end() || !list->is_array()) return config;
    config->configurations = std::make_unique<std::vector<std::shared_ptr<AnalyticsConfigTemplate>>>();
    for (const auto& entry : *list) {
        // An entry that is not an object gets an empty type, so it goes through the same lookup
        // and error message as an unknown type.
        std::string type = entry.is_object() ? Text(entry, "type") : std::string();
        const auto* package = AnalyticsProviderRegistry::Find(type);
        if (!package) {
            Logging::ZarLog::Error(LOG_EMITTER_ID, "Unknown provider config type '" + type + "' in " +
                                                       PATH_IN_RESOURCES + ", entry ignored.");
            continue;
        }
        auto made = package->createConfig();
        if (!made) continue;
        made->name = Text(entry, "name");
        made->linkToMenu = Text(entry, "linkToMenu");
        made->ReadFields(entry);
        // Both lists grow together and after the last skip, which keeps their indexes matched: if
        // the second of three entries is unknown, the third lands at index 1 in both.
        config->configurations->push_back(std::move(made));
        config->configurationTypes.push_back(type);
    }
    return config;
}

void AnalyticsProviderConfig::SetupConfiguration() {
    Logging::ZarLog::Info(LOG_EMITTER_ID,
                          "This doesn't do anything now, everything is handled at authoring time");
}

}  // namespace Zarvex::Analytics
