/*
 * Runs the one-time save conversion from Awake and then hands over to the scene's start-up
 * routine. The stored key list is loaded first, because each converter fetches its value through
 * GetJsonNode, which refuses a key that is not in the list. The converters check the value's kind
 * and write the plain form back into the same store. A value that fails its check is logged and
 * skipped, so one bad entry does not stop the others.
 */
#include "game/migration/DataConverter.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/json/JSON.h"
#include "game/ports/ISplashScreen.h"

namespace Game {

namespace {

using Zarvex::Json::JSONValue;

// The daily race's stored dictionary form: these names, in this order, over the old array.
constexpr const char* DailyRaceStateKeys =
    R"(["DayIndex","CurrentNbTry","PlayerPoint","PlayerBestScore","NbRewardGet","NbSkinGet","NbCoinsReward"])";

void Info(const std::string& message) {
    Engine::Debug::Log(std::string(DataConverter::LogPrefix) + message);
}

void Warn(const std::string& message) {
    Engine::Debug::LogWarning(std::string(DataConverter::LogPrefix) + message);
}

// A whole number within [low, high], held by a number node; nothing for any other kind or value.
std::optional<double> WholeNumber(const JSONValue& node, double low, double high) {
    // The kind is tested before the value. 12.0 passes, while 12.5 fails the floor comparison. The
    // range test protects the callers' casts, since converting an out-of-range double to an
    // integer is undefined behaviour.
    if (!node.IsNumber()) return std::nullopt;
    const double value = node.AsDouble();
    if (!std::isfinite(value) || value != std::floor(value) || value < low || value > high)
        return std::nullopt;
    return value;
}

bool StartsWith(const std::string& text, const char* prefix) {
    // Searching backwards from position 0 can match only at the start, so the rest of the text is
    // not scanned.
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

void DataConverter::Awake() {
    Engine::PreferenceStore* store = Store();
    // No store and no mark both give -1, which counts as not converted.
    const int converted =
        store && store->HasKey(AlreadyConvertKey) ? store->GetInt(AlreadyConvertKey, -1) : -1;
    Info(std::string("Found already converted value ") + (converted > 0 ? "True" : "False"));
    if (converted <= 0 && store) {
        Convert();
        Info("Done converting");
        // Set only after Convert returns, so a run cut short before this point is tried again at
        // the next start. A new player gets the mark too, although Convert had nothing to move.
        store->SetInt(AlreadyConvertKey, 1);
        store->Save();
    }
    StartRoutine(EnableObjects());
}

Engine::PreferenceStore* DataConverter::Store() const {
    return Engine::PreferenceStore::Instance();
}

void DataConverter::Convert() {
    Engine::PreferenceStore* store = Store();
    if (!store || !store->HasKey(KeyForKeys)) return;  // a new player: no old save
    // Must come before the three groups: with an empty list GetJsonNode would turn every key away.
    LoadKeyForKeys();
    ConvertGameData();
    ConvertShopData();
    ConvertOtherData();
}

void DataConverter::LoadKeyForKeys() {
    // Convert is public and may run again; clearing keeps the keys from being listed twice.
    _keyForKeysList.clear();
    auto parsed = Zarvex::Json::JSON::TryParse(Store()->GetString(KeyForKeys));
    // An unreadable list leaves the member empty: the prefix loops then do nothing and each fixed
    // key logs a warning.
    if (!parsed.Ok() || !parsed.Root.IsArray()) return;
    const int count = parsed.Root.Count();
    for (int i = 0; i < count; ++i) _keyForKeysList.push_back(parsed.Root[i].AsString());
}

void DataConverter::ConvertGameData() {
    ConvertInt("SaveCurrentStage", "SaveCurrentStage");
    ConvertInt("SaveCurrentCoins", "SaveCurrentCoins");
    // Daily race keys carry a varying ending, so they are picked from the list by prefix.
    for (const std::string& key : std::vector<std::string>(_keyForKeysList))
        if (StartsWith(key, DailyRaceArrayPrefix)) ConvertDailyRaceArray(key);
    for (const std::string& key : std::vector<std::string>(_keyForKeysList))
        if (StartsWith(key, DailyRaceCanPlayPrefix)) ConvertBool(key);
}

void DataConverter::ConvertShopData() {
    for (const std::string& key : std::vector<std::string>(_keyForKeysList))
        if (StartsWith(key, "ZarvexShopItemUnlocked-") ||
            StartsWith(key, "ZarvexShopShowUnlockNotificationUI-"))
            ConvertBool(key);
    for (const std::string& key : std::vector<std::string>(_keyForKeysList))
        if (StartsWith(key, "ZarvexShopSelectedItem-")) ConvertText(key);
}

void DataConverter::ConvertOtherData() {
    ConvertLong("FirstLoginTime");
    // The one key that changes its name; the value under the old name stays in the store.
    ConvertInt("user_data_NbChestRoomOpened", "NbChestRoomOpened");
    ConvertText("AB_GROUP_ChestSensi");
    ConvertInt("ChestRoomKeys", "ChestRoomKeys");
}

std::optional<JSONValue> DataConverter::GetJsonNode(const std::string& key) const {
    bool listed = false;
    for (const std::string& name : _keyForKeysList) listed = listed || name == key;
    if (!listed) {
        std::string names;
        for (const std::string& name : _keyForKeysList) names += (names.empty() ? "" : " - ") + name;
        Warn("key " + key + " not found in keys list " + names);
        return std::nullopt;
    }
    const std::string text = Store()->GetString(key);
    std::optional<JSONValue> value;
    if (!text.empty()) {
        auto parsed = Zarvex::Json::JSON::TryParse(text);
        const JSONValue& root = parsed.Root;
        // Each test guards the next one, so the order matters. For {"data":[{"value":7}]} the
        // first element's 7 is returned; later elements are ignored.
        if (parsed.Ok() && root.IsObject() && root.Has("data") && root["data"].IsArray() &&
            root["data"].Count() > 0) {
            JSONValue first = root["data"][0];
            if (first.IsObject() && first.Has("value")) value = first["value"].Resolved();
        }
    }
    // Empty text, broken JSON and a wrong shape all end here. The warning is already logged, so
    // callers simply return on an empty result.
    if (!value) WarnCouldNotParse(key);
    return value;
}

void DataConverter::WarnCouldNotParse(const std::string& key) const {
    Warn("Could not parse key " + key + " with data " + Store()->GetString(key));
}

void DataConverter::ConvertInt(const std::string& oldKey, const std::string& newKey) {
    auto node = GetJsonNode(oldKey);
    if (!node) return;
    // A double holds every 32-bit integer exactly, so these bounds are precise: 2147483647 is kept
    // and 2147483648 is refused.
    auto value = WholeNumber(*node, std::numeric_limits<std::int32_t>::min(),
                             std::numeric_limits<std::int32_t>::max());
    if (!value) return WarnCouldNotParse(oldKey);
    Store()->SetInt(newKey, static_cast<std::int32_t>(*value));
}

void DataConverter::ConvertBool(const std::string& key) {
    auto node = GetJsonNode(key);
    if (!node) return;
    if (!node->IsBool()) return WarnCouldNotParse(key);
    Store()->SetInt(key, node->AsBool() ? 1 : 0);
}

void DataConverter::ConvertText(const std::string& key) {
    auto node = GetJsonNode(key);
    if (!node) return;
    if (!node->IsString()) return WarnCouldNotParse(key);
    const std::string text = node->AsString();
    // Empty text is not written, so the entry stays as it was.
    if (!text.empty()) Store()->SetString(key, text);
}

void DataConverter::ConvertLong(const std::string& key) {
    auto node = GetJsonNode(key);
    if (!node) return;
    // 2^63 itself is a double but not a 64-bit integer: the bound is the largest double below it.
    constexpr double High = 9223372036854774784.0;
    auto value = WholeNumber(*node, -9223372036854775808.0, High);
    if (!value) return WarnCouldNotParse(key);
    // Kept as text, since SetInt is given 32-bit values here. The cast matters: 1700000000 is
    // written as "1700000000", whereas std::to_string on the double would add ".000000".
    Store()->SetString(key, std::to_string(static_cast<std::int64_t>(*value)));
}

void DataConverter::ConvertDailyRaceArray(const std::string& key) {
    auto node = GetJsonNode(key);
    if (!node) return;
    if (!node->IsArray()) return WarnCouldNotParse(key);
    // Values pair with names by position: an old array starting [3,1 gives DayIndex 3 and
    // CurrentNbTry 1. Reordering DailyRaceStateKeys would attach the numbers to the wrong names.
    Store()->SetString(
        key, std::string(R"({"keys":)") + DailyRaceStateKeys + R"(,"values":)" + node->ToString() + "}");
}

Engine::Routine DataConverter::EnableObjects() {
    for (std::size_t i = 0; i < objectsToEnable.size(); ++i) {
        // The wait comes before each object except the first. With three objects there are two
        // waits here and one after the loop, so the splash screen starts a frame after the last
        // object. An empty reference is skipped but still uses its frame.
        if (i > 0) co_await Engine::WaitForNextFrame{};
        if (Engine::GameObject* object = objectsToEnable[i].Get()) object->SetActive(true);
    }
    if (!objectsToEnable.empty()) co_await Engine::WaitForNextFrame{};
    // dynamic_cast gives null both for an unset reference and for a component without the port, so
    // either case reaches the error line.
    if (auto* splash = dynamic_cast<Ports::ISplashScreen*>(zarvexSplashscreen.Get()))
        splash->StartToWaitForServicesManager();
    else
        Engine::Debug::LogError(std::string(LogPrefix) + "No splash screen to start");
}

void DataConverter::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<DataConverter>()) return;
    using D = DataConverter;
    registry.Class<D>("DataConverter")
        .Component()
        .Field("objectsToEnable", &D::objectsToEnable)
        .Field("zarvexSplashscreen", &D::zarvexSplashscreen)
        .AddableComponent();
}

}  // namespace Game
