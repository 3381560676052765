/*
 * Keeps typed values under text keys in a preference store, with a memory cache beside it for
 * objects and 64-bit integers. Methods needing the cache or key registry go through State(), which
 * follows the current store and is shared with other services over it; plain ints, floats and
 * texts go straight through Store(). Without a store, reads give defaults and writes do nothing.
 * Init and ResetService count the users of the shared state. The registry is loaded on first need
 * and written back by Save only after it changed.
 */
#include "playerdata/store/DataCacheLocal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/TextReading.h"
#include "engine/core/Time.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/logging/ZarLog.h"
#include "foundation/logging/ZarLogger.h"
#include "foundation/services/ServicesManager.h"

namespace Zarvex::DataCacheNS {

using Services::ServiceStatus;

namespace {
constexpr std::int64_t kMaxLong = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinLong = std::numeric_limits<std::int64_t>::min();
// 2^63 as a double: the first value that no longer fits a signed 64-bit integer.
constexpr double kTwoTo63 = 9223372036854775808.0;
// A stored size hint beyond this is damage, not a population.
constexpr std::int32_t kMaxCapacityHint = 1 << 20;

std::string LongText(std::int64_t value) {
    // The longest value, "-9223372036854775808", takes 20 characters, so the conversion always
    // fits. No terminator is written, which is why the text is cut at result.ptr.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum;
    // A sum can overflow only when both operands have the same sign, so the sign of b picks the
    // bound: kMaxLong + 1 stays kMaxLong, and kMinLong + (-1) stays kMinLong.
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? kMaxLong : kMinLong;
    return sum;
}
}  // namespace

DataCacheLocal::DataCacheLocal() : DataCacheLocal(nullptr) {}

DataCacheLocal::DataCacheLocal(Engine::PreferenceStore* store) : _fixedStore(store) {
    // Sizes the shared memory cache from the hint; nothing else is read before first use.
    if (DataCacheState* state = State()) {
        // The hint is whatever Save last stored. Zero or less reserves nothing, 5000000 is cut to
        // 1048576, and a cache that another service has already filled is left as it is.
        std::int32_t hint = Store()->GetInt(CACHE_AVERAGE_COUNT, DefaultCacheCapacity);
        if (hint > 0 && state->cache.empty())
            state->cache.reserve(static_cast<size_t>(std::min(hint, kMaxCapacityHint)));
    }
}

// The focus listener captures this object, so it has to go first. The count is given back but the
// cache is not cleared here; the next Init that finds the count at zero does that.
DataCacheLocal::~DataCacheLocal() {
    if (_focusListener >= 0) Engine::Application::RemoveListener(_focusListener);
    if (_countedInState && _state) --_state->initializedServices;
}

Engine::PreferenceStore* DataCacheLocal::Store() {
    // A store given to the constructor wins for good; otherwise the instance is looked up on every
    // call and may differ from one call to the next. Its absence is logged once per object, not on
    // each access.
    Engine::PreferenceStore* store = _fixedStore ? _fixedStore : Engine::PreferenceStore::Instance();
    if (!store && !_reportedNoStore) {
        _reportedNoStore = true;
        LogError("No preference store is open: values are neither read nor kept");
    }
    return store;
}

DataCacheState* DataCacheLocal::State() {
    Engine::PreferenceStore* store = Store();
    if (!store) return nullptr;
    // When the store has changed, this service's count moves from the old state to the new one, so
    // neither is off by one. It also covers an Init that ran with no store: nothing was counted
    // then, and the count is taken here once a store appears.
    if (!_state || _boundStore != store) {
        if (_countedInState && _state) {
            --_state->initializedServices;
            _countedInState = false;
        }
        _state = DataCacheState::For(*store);
        _boundStore = store;
        if (_isLocallyInitialized) {
            ++_state->initializedServices;
            _countedInState = true;
        }
    }
    return _state.get();
}

void DataCacheLocal::LogError(std::string_view message) const {
    std::string id = LogEmitterId();
    if (_zarLogger)
        _zarLogger->LogError(id, message);
    else
        Logging::ZarLog::Error(id, message);
}

void DataCacheLocal::LogWarnings(std::string_view key, const std::vector<std::string>& warnings) const {
    std::string id = LogEmitterId();
    for (const auto& warning : warnings)
        Logging::ZarLog::Warning(id, "\"" + std::string(key) + "\": " + warning);
}

ServiceStatus DataCacheLocal::Init() {
    if (_isLocallyInitialized) return ServiceStatus::SUCCESS;
    if (auto* manager = Services::ServicesManager::Instance())
        _zarLogger = manager->GetService<Logging::ZarLogger>(true);
    // State() runs while _isLocallyInitialized is still false, so it does not count this service
    // itself and the increment below is the only one. Setting the flag earlier would count a
    // freshly bound state twice. The cache is emptied only for the first user, since later ones
    // share its contents.
    if (DataCacheState* state = State()) {
        if (state->initializedServices == 0) state->cache.clear();
        ++state->initializedServices;
        _countedInState = true;
    }
    if (_focusListener < 0)
        _focusListener =
            Engine::Application::AddFocusListener([this](bool focused) { OnFocusChanged(focused); });
    _isLocallyInitialized = true;
    return ServiceStatus::SUCCESS;
}

void DataCacheLocal::ResetService() {
    // The id returns to -1 so that a later Init registers the listener again. Only the last user
    // to leave empties the shared cache; the preference store is neither saved nor cleared.
    if (_focusListener >= 0) {
        Engine::Application::RemoveListener(_focusListener);
        _focusListener = -1;
    }
    if (_countedInState && _state) {
        --_state->initializedServices;
        _countedInState = false;
        if (_state->initializedServices == 0) _state->cache.clear();
    }
    _isLocallyInitialized = false;
}

void DataCacheLocal::OnFocusChanged(bool focused) {
    if (!focused) SaveOnUnfocus();
}

void DataCacheLocal::SaveOnUnfocus() {
    Save();
}

void DataCacheLocal::CacheObject(std::string_view key, std::shared_ptr<void> object, std::type_index type) {
    DataCacheState* state = State();
    if (!state) return;
    DataCacheState::CachedValue value;
    value.object = std::move(object);
    // The pointer is held as void, so the type has to travel with it for a reader to tell what the
    // entry is.
    value.type = type;
    auto found = state->cache.find(key);
    if (found == state->cache.end())
        state->cache.emplace(std::string(key), std::move(value));
    else
        found->second = std::move(value);
}

std::optional<std::string> DataCacheLocal::StoredText(std::string_view key) {
    Engine::PreferenceStore* store = Store();
    // Asking HasKey first keeps an absent key (no value) apart from a key stored with an empty
    // text.
    if (!store || !store->HasKey(key)) return std::nullopt;
    return store->GetString(key);
}

void DataCacheLocal::WriteText(std::string_view key, std::string_view text) {
    if (Engine::PreferenceStore* store = Store()) store->SetString(key, text);
}

// ---- plain kinds ----

void DataCacheLocal::WriteValue(std::string_view key, std::int32_t value) {
    if (auto* store = Store()) store->SetInt(key, value);
}

void DataCacheLocal::WriteValue(std::string_view key, float value) {
    if (auto* store = Store()) store->SetFloat(key, value);
}

void DataCacheLocal::WriteValue(std::string_view key, std::string_view value) {
    if (auto* store = Store()) store->SetString(key, value);
}

void DataCacheLocal::WriteValue(std::string_view key, bool value) {
    if (auto* store = Store()) store->SetInt(key, value ? 1 : 0);
}

void DataCacheLocal::SetLong(std::string_view key, std::int64_t value) {
    DataCacheState* state = State();
    if (!state) return;
    DataCacheState::CachedValue cached;
    // A 64-bit integer is kept twice: as a number in the cache, so GetLong need not parse it
    // again, and as decimal text in the store, whose kinds are only text, int and float.
    cached.isLong = true;
    cached.longValue = value;
    auto found = state->cache.find(key);
    if (found == state->cache.end())
        state->cache.emplace(std::string(key), cached);
    else
        found->second = cached;
    state->Store().SetString(key, LongText(value));
    AddCacheKey(key);
}

std::int32_t DataCacheLocal::GetInt(std::string_view key, std::int32_t defaultValue) {
    auto* store = Store();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

float DataCacheLocal::GetFloat(std::string_view key, float defaultValue) {
    auto* store = Store();
    return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

namespace {

// A fetched text that looked like a number is stored as one when the device lacked the key
// (a user id "12345" after a reinstall); the text readers still answer it, in its decimal form.
std::optional<std::string> StoredAsText(const Engine::PreferenceStore& store, std::string_view key) {
    using Kind = Engine::PreferenceStore::Kind;
    // The kind is asked for first so that each value is read by its own getter. Floats take the
    // shortest text that reads back as the same float, so 0.1f answers "0.1".
    std::optional<Kind> kind = store.KindOf(key);
    if (!kind) return std::nullopt;
    char buffer[32];
    switch (*kind) {
        case Kind::String:
            return store.GetString(key);
        case Kind::Int:
            return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, store.GetInt(key)).ptr);
        case Kind::Float:
            return std::string(buffer,
                               std::to_chars(buffer, buffer + sizeof buffer, store.GetFloat(key)).ptr);
    }
    return std::nullopt;
}

}  // namespace

std::string DataCacheLocal::GetString(std::string_view key, std::string_view defaultValue) {
    auto* store = Store();
    std::optional<std::string> text = store ? StoredAsText(*store, key) : std::nullopt;
    return text ? std::move(*text) : std::string(defaultValue);
}

std::optional<std::string> DataCacheLocal::GetString(std::string_view key, std::nullopt_t) {
    auto* store = Store();
    return store ? StoredAsText(*store, key) : std::nullopt;
}

bool DataCacheLocal::GetBool(std::string_view key, bool defaultValue) {
    auto* store = Store();
    // Flags are stored as the integers 1 and 0, and anything other than zero reads as true, so a
    // key set to 7 through SetInt is true here.
    return store ? store->GetInt(key, defaultValue ? 1 : 0) != 0 : defaultValue;
}

std::int64_t DataCacheLocal::GetLong(std::string_view key, std::int64_t defaultValue) {
    DataCacheState* state = State();
    if (!state) return defaultValue;
    auto found = state->cache.find(key);
    if (found != state->cache.end()) {
        // A cached entry decides the answer alone: an object cached under this key gives the
        // default, and the store is not consulted.
        if (found->second.isLong) return found->second.longValue;
        LogError("\"" + std::string(key) + "\" holds another kind of value than a 64-bit integer");
        return defaultValue;
    }
    std::int64_t value = defaultValue;
    Engine::PreferenceStore& store = state->Store();
    if (store.HasKey(key)) {
        std::string text = store.GetString(key);
        // On unreadable text the default is returned without being cached, so the next call reads
        // the store again. The log shows at most the first 40 characters.
        if (!Engine::TextReading::TryParseInt64(text, value)) {
            LogError("Stored value of \"" + std::string(key) + "\" is not a 64-bit integer (\"" +
                     text.substr(0, 40) + "\"), using the default");
            return defaultValue;
        }
    }
    DataCacheState::CachedValue cached;
    cached.isLong = true;
    cached.longValue = value;
    state->cache.emplace(std::string(key), cached);
    return value;
}

// ---- lifetimes ----

void DataCacheLocal::SetDurationForKey(std::string_view key, double durationInMilliseconds) {
    std::int64_t now = GetTimeStamp();
    double expiry = static_cast<double>(now) + durationInMilliseconds;
    std::int64_t stored;
    // NaN is tested first because it fails both comparisons below and would reach the cast, which
    // is undefined for it. The bounds differ on purpose: 2^63 no longer fits, while -2^63 does. In
    // between, the fraction is dropped, so 1000 plus 500.7 is stored as 1500.
    if (std::isnan(expiry)) {
        LogError("Invalid duration " + std::to_string(durationInMilliseconds) + " for \"" + std::string(key) +
                 "\"! The value expires now");
        stored = now;
    } else if (expiry >= kTwoTo63) {
        LogError("Overflow when trying to add " + Engine::RecordSerializer::Dump(durationInMilliseconds) +
                 " to " + LongText(now) + "! Capping at " + LongText(kMaxLong));
        stored = kMaxLong;
    } else if (expiry < -kTwoTo63) {
        LogError("Overflow when trying to add " + Engine::RecordSerializer::Dump(durationInMilliseconds) +
                 " to " + LongText(now) + "! Capping at " + LongText(kMinLong));
        stored = kMinLong;
    } else {
        stored = static_cast<std::int64_t>(expiry);
    }
    // The expiry is an ordinary 64-bit entry under the suffixed key, so it is cached, registered
    // and kept like any other value.
    SetLong(std::string(key) + TEMP_KEY_SUFFIX, stored);
}

std::int32_t DataCacheLocal::GetTemporaryInt(std::string_view key, std::int32_t defaultValue) {
    // When IsLive refuses the key, the caller's default is returned and GetInt is not called; the
    // other temporary getters follow the same pattern.
    return IsLive(key) ? GetInt(key, defaultValue) : defaultValue;
}

std::int64_t DataCacheLocal::GetTemporaryLong(std::string_view key, std::int64_t defaultValue) {
    return IsLive(key) ? GetLong(key, defaultValue) : defaultValue;
}

float DataCacheLocal::GetTemporaryFloat(std::string_view key, float defaultValue) {
    return IsLive(key) ? GetFloat(key, defaultValue) : defaultValue;
}

std::optional<std::string> DataCacheLocal::GetTemporaryString(std::string_view key) {
    if (!IsLive(key)) return std::nullopt;
    return GetString(key);
}

std::string DataCacheLocal::GetTemporaryString(std::string_view key, std::string_view defaultValue) {
    return IsLive(key) ? GetString(key, defaultValue) : std::string(defaultValue);
}

bool DataCacheLocal::GetTemporaryBool(std::string_view key, bool defaultValue) {
    return IsLive(key) ? GetBool(key, defaultValue) : defaultValue;
}

std::int64_t DataCacheLocal::GetTimeStamp() {
    return Engine::Time::UtcNowUnixMilliseconds();
}

std::int64_t DataCacheLocal::GetTimeStamp(std::int32_t duration, TIME_UNIT timeUnit) {
    // The enum's numeric value serves as milliseconds per unit: a unit of 1000 with a duration of
    // 60 adds 60000. Widening before the multiplication keeps the product in 64 bits, and a
    // negative duration gives a past time.
    return SaturatingAdd(GetTimeStamp(), static_cast<std::int64_t>(timeUnit) * duration);
}

std::int64_t DataCacheLocal::GetTimeStamp(std::int64_t offset) {
    return SaturatingAdd(GetTimeStamp(), offset);
}

// ---- registry and housekeeping ----

void DataCacheLocal::LoadKeysIfNeeded() {
    DataCacheState* state = State();
    if (!state || state->isCacheKeyListInitialized) return;
    // Set before reading, so a missing or damaged list is tried once and not again on every key
    // access.
    state->isCacheKeyListInitialized = true;
    std::optional<std::string> text = StoredText(CACHE_KEYS_KEY);
    if (!text || text->empty()) return;
    std::shared_ptr<std::vector<std::string>> list;
    std::string error;
    if (!Deserialize<std::vector<std::string>>(*text, true, list, error)) {
        // Starting empty keeps every later write working; the next save replaces the text.
        LogError(std::string("The key registry \"") + CACHE_KEYS_KEY + "\" cannot be read (" + error +
                 "), starting from an empty one");
        state->updatedKeysList = true;
        return;
    }
    if (list) state->ReplaceKeys(*list);
    CacheObject(CACHE_KEYS_KEY, std::make_shared<std::vector<std::string>>(*state->keys),
                typeid(std::vector<std::string>));
}

void DataCacheLocal::AddCacheKey(std::string_view key) {
    // Loading comes first so that the key joins the stored list; a key added earlier would meet a
    // later load that calls ReplaceKeys. The list is marked changed only when AddKey answers true,
    // which spares Save needless rewrites.
    LoadKeysIfNeeded();
    DataCacheState* state = State();
    if (state && state->AddKey(key)) state->updatedKeysList = true;
}

const std::vector<std::string>& DataCacheLocal::GetSavedKeys() {
    static const std::vector<std::string> none;
    LoadKeysIfNeeded();
    DataCacheState* state = State();
    // The reference is to the live shared list, which later sets and deletions change. Copy it
    // before a loop that deletes keys.
    return state ? *state->keys : none;
}

bool DataCacheLocal::HasDataKey(std::string_view key) {
    DataCacheState* state = State();
    if (!state) return false;
    // Either place is enough: a value may be in the cache, in the store or in both.
    return state->cache.contains(key) || state->Store().HasKey(key);
}

void DataCacheLocal::DeleteKey(std::string_view key) {
    DataCacheState* state = State();
    if (!state) return;
    // The registry must be loaded before the removal, or the key would come back with the stored
    // list. Cache, registry and store are then all cleared of it, so no later read finds a
    // leftover.
    LoadKeysIfNeeded();
    auto found = state->cache.find(key);
    if (found != state->cache.end()) state->cache.erase(found);
    if (state->RemoveKey(key)) state->updatedKeysList = true;
    state->Store().DeleteKey(key);
}

void DataCacheLocal::Save() {
    DataCacheState* state = State();
    if (!state) return;
    Engine::PreferenceStore& store = state->Store();
    std::int32_t count = static_cast<std::int32_t>(std::min<size_t>(state->cache.size(), kMaxCapacityHint));
    // The stored count only grows: with 40 cached entries and 100 stored, 100 stays. It is
    // therefore a high mark, used by the constructor to size the cache.
    SetInt(CACHE_AVERAGE_COUNT, std::max(count, store.GetInt(CACHE_AVERAGE_COUNT, 0)));
    if (state->updatedKeysList) {
        // The list is written before its own key joins it, so "DataCache_Keys" appears in the
        // stored list from the following write on.
        SetObject(CACHE_KEYS_KEY, std::make_shared<std::vector<std::string>>(*state->keys));
        // Cleared after the write, because the list's own key joining the registry can set the
        // flag again; clearing it earlier would cause another rewrite at the next Save.
        state->updatedKeysList = false;
    }
    // Needed even when the list is unchanged, since setters hand their values to the store without
    // saving it.
    store.Save();
}

void DataCacheLocal::DeleteDataCache() {
    DataCacheState* state = State();
    if (!state) return;
    LoadKeysIfNeeded();
    Engine::PreferenceStore& store = state->Store();
    // Only registered keys are deleted, so other entries in the same preference store survive. The
    // list's own key is removed separately because it may not be in the list yet, and the registry
    // is emptied only after the loop that walks it.
    for (const auto& key : *state->keys) store.DeleteKey(key);
    store.DeleteKey(CACHE_KEYS_KEY);
    state->ClearKeys();
    // With the flag down, the next Save does not write an empty list back unless a key has been
    // added since.
    state->updatedKeysList = false;
    state->cache.clear();
    store.Save();
}

void DataCacheLocal::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<DataCacheLocal>("Zarvex.DataCacheNS.DataCacheLocal").Implements<Services::IService>();
}

}  // namespace Zarvex::DataCacheNS
