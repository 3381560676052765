/*
 * Keeps the login's values directly in the engine's preference store, translating booleans and
 * lists to the kinds that store holds. Each call fetches the store instance anew; without one,
 * reads give the default or none and writes do nothing. The read and write methods for a type must
 * agree on its stored form, or values already saved stop being readable.
 */
#include "playerdata/backend/PreferenceLoginStore.h"

#include "engine/PreferenceStore.h"
#include "engine/RecordSerializer.h"
#include "foundation/logging/ZarLog.h"

namespace Zarvex::Api {

using Engine::PreferenceStore;

std::string PreferenceLoginStore::GetString(std::string_view key, std::string_view defaultValue) {
    PreferenceStore* store = PreferenceStore::Instance();
    if (!store || !store->HasKey(key)) return std::string(defaultValue);
    return store->GetString(key, defaultValue);
}

void PreferenceLoginStore::SetString(std::string_view key, std::string_view value) {
    if (PreferenceStore* store = PreferenceStore::Instance()) store->SetString(key, value);
}

bool PreferenceLoginStore::GetBool(std::string_view key, bool defaultValue) {
    PreferenceStore* store = PreferenceStore::Instance();
    // A key that is absent or holds another kind gives the default, so a text "1" is not taken as
    // true.
    if (!store || store->KindOf(key) != PreferenceStore::Kind::Int) return defaultValue;
    return store->GetInt(key) != 0;
}

void PreferenceLoginStore::SetBool(std::string_view key, bool value) {
    if (PreferenceStore* store = PreferenceStore::Instance()) store->SetInt(key, value ? 1 : 0);
}

std::optional<std::vector<std::string>> PreferenceLoginStore::GetStringList(std::string_view key) {
    PreferenceStore* store = PreferenceStore::Instance();
    if (!store || store->KindOf(key) != PreferenceStore::Kind::String) return std::nullopt;
    std::string error;
    auto json = Engine::RecordSerializer::Parse(store->GetString(key), &error);
    // The iterator stays empty unless the parsed text is an object; the test below checks for an
    // object before comparing it with end().
    auto value = json && json->is_object() ? json->find("value") : Engine::OrderedJson::iterator{};
    if (!json || !json->is_object() || value == json->end() || !value->is_array()) {
        // Left as stored: a later write replaces it, nothing here destroys it.
        Logging::ZarLog::Error("DataCacheLocal", "Stored list under " + std::string(key) +
                                                     " is not readable; using an empty one");
        return std::nullopt;
    }
    std::vector<std::string> values;
    // Items that are not texts are skipped, so {"value":["a",3,"b"]} gives a and b.
    for (const auto& item : *value)
        if (item.is_string()) values.push_back(item.get<std::string>());
    return values;
}

void PreferenceLoginStore::SetStringList(std::string_view key, const std::vector<std::string>& values) {
    Engine::OrderedJson wrapped = Engine::OrderedJson::object();
    // The list a, b is stored as {"value":["a","b"]}, the shape GetStringList looks for.
    wrapped["value"] = values;
    SetString(key, Engine::RecordSerializer::Dump(wrapped));
}

void PreferenceLoginStore::DeleteKey(std::string_view key) {
    if (PreferenceStore* store = PreferenceStore::Instance()) store->DeleteKey(key);
}

void PreferenceLoginStore::Save() {
    if (PreferenceStore* store = PreferenceStore::Instance()) store->Save();
}

}  // namespace Zarvex::Api
