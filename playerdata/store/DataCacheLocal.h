#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/reflection/RecordSerializer.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/reflection/ValueTraits.h"
#include "engine/reflection/WrappedValueText.h"
#include "foundation/logging/ILogEmitter.h"
#include "foundation/services/IService.h"
#include "playerdata/store/DataCacheState.h"
#include "playerdata/store/Duration.h"
#include "playerdata/store/TIME_UNIT.h"

namespace Engine {
class PreferenceStore;
}
namespace Zarvex::Logging {
class ZarLogger;
}

namespace Zarvex::DataCacheNS {

// The typed store of every persisted value, over the engine's preference store.
//
// Stored form, one preference entry per key: int, float and text natively; bool as the
// integer 1 or 0; 64-bit integers as decimal text; records as {"value": record} and
// dictionaries as {"keys": [...], "values": [...]} in the engine's record serialisation;
// the expiry of key K under K + "_date" as Unix milliseconds (UTC) in decimal text; the key
// registry under "DataCache_Keys" and the memory-cache size hint under "DATACACHE_KEYS_COUNT".
//
// 64-bit integers, records and dictionaries are parsed once per run and kept in a memory
// cache; the cached object itself is handed out, so callers share it. Every store service
// over one preference store shares the cache and the key registry (DataCacheState).
// Unreadable stored values are logged and read as absent; they are never overwritten by a
// read. Main thread only.
class DataCacheLocal : public virtual Services::IService, public Logging::ILogEmitter {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* TEMP_KEY_SUFFIX = "_date";
    static constexpr const char* CACHE_KEYS_KEY = "DataCache_Keys";
    static constexpr const char* CACHE_AVERAGE_COUNT = "DATACACHE_KEYS_COUNT";
    static constexpr int DefaultCacheCapacity = 32;

    // The wrapper records of the stored form, {"value": T} and {"keys": [K], "values": [V]}.
    template <typename T>
    struct Cache {
        std::shared_ptr<T> value;
    };
    template <typename K, typename V>
    struct DictionaryCache {
        std::vector<K> keys;
        std::vector<V> values;
    };

    // Over the program's preference store (Engine::PreferenceStore::Instance()).
    DataCacheLocal();
    // Over a given store, which must outlive this service.
    explicit DataCacheLocal(Engine::PreferenceStore* store);
    ~DataCacheLocal() override;
    DataCacheLocal(const DataCacheLocal&) = delete;
    DataCacheLocal& operator=(const DataCacheLocal&) = delete;

    std::string LogEmitterId() const override { return "DataCacheLocal"; }
    Services::ServiceStatus Init() override;
    void ResetService() override;
    virtual void SaveOnUnfocus();
    // Size hint, key registry when changed, then the store to disk.
    virtual void Save();
    virtual void DeleteDataCache();
    virtual void DeleteKey(std::string_view key);
    virtual bool HasDataKey(std::string_view key);

    bool IsLocallyInitialized() const { return _isLocallyInitialized; }
    void OnFocusChanged(bool focused);

    // Writers: the entry at once, then the key into the registry.
    void SetInt(std::string_view key, std::int32_t value) { Write(key, value); }
    void SetFloat(std::string_view key, float value) { Write(key, value); }
    void SetString(std::string_view key, std::string_view value) { Write(key, value); }
    void SetBool(std::string_view key, bool value) { Write(key, value); }
    void SetLong(std::string_view key, std::int64_t value);

    // Writers with a lifetime, given as milliseconds, a Duration, a time span or (count, unit):
    // the entry, then its expiry, then the key into the registry.
    template <typename L, typename... U>
    void SetInt(std::string_view key, std::int32_t value, const L& lifetime, const U&... unit) {
        WriteForLifetime(key, Milliseconds(lifetime, unit...), [&] { WriteValue(key, value); });
    }
    template <typename L, typename... U>
    void SetFloat(std::string_view key, float value, const L& lifetime, const U&... unit) {
        WriteForLifetime(key, Milliseconds(lifetime, unit...), [&] { WriteValue(key, value); });
    }
    template <typename L, typename... U>
    void SetString(std::string_view key, std::string_view value, const L& lifetime, const U&... unit) {
        WriteForLifetime(key, Milliseconds(lifetime, unit...), [&] { WriteValue(key, value); });
    }
    template <typename L, typename... U>
    void SetBool(std::string_view key, bool value, const L& lifetime, const U&... unit) {
        WriteForLifetime(key, Milliseconds(lifetime, unit...), [&] { WriteValue(key, value); });
    }
    template <typename L, typename... U>
    void SetLong(std::string_view key, std::int64_t value, const L& lifetime, const U&... unit) {
        WriteForLifetime(key, Milliseconds(lifetime, unit...), [&] { SetLong(key, value); });
    }

    // Readers; the default when the key is absent.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    // The stored text, or none when absent. Both text readers answer a value stored as a number
    // in its decimal text.
    std::optional<std::string> GetString(std::string_view key, std::nullopt_t);
    bool GetBool(std::string_view key, bool defaultValue = false);
    // From the memory cache when there; else parsed from the stored text (the default when
    // absent) and cached. A text that is not a decimal 64-bit integer is logged and gives the
    // default, uncached.
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0);

    // Readers of values with a lifetime: the value while now is before its expiry, else the
    // absent value (one-argument forms) or the default.
    std::int32_t GetTemporaryInt(std::string_view key, std::int32_t defaultValue = 0);
    std::int64_t GetTemporaryLong(std::string_view key, std::int64_t defaultValue = 0);
    float GetTemporaryFloat(std::string_view key, float defaultValue = 0.0f);
    std::optional<std::string> GetTemporaryString(std::string_view key);
    std::string GetTemporaryString(std::string_view key, std::string_view defaultValue);
    bool GetTemporaryBool(std::string_view key, bool defaultValue = false);

    // Records: any type the record serialiser writes (registered records, lists, texts...).
    template <typename T>
    void SetObject(std::string_view key, std::shared_ptr<T> value, bool wrapInCacheObject = true);
    // With a lifetime, as for the plain kinds.
    template <typename T, typename L, typename... U>
    void SetObject(std::string_view key, std::shared_ptr<T> value, const L& lifetime, const U&... unit) {
        WriteForLifetime(key, Milliseconds(lifetime, unit...),
                         [&] { SetObject(key, std::move(value), true); });
    }
    // The cached object (the same one on every read), else the stored one parsed and cached.
    // Absent, empty or unreadable text gives the default, uncached.
    template <typename T>
    std::shared_ptr<T> GetObject(std::string_view key, std::shared_ptr<T> defaultValue = nullptr,
                                 bool wrapInCacheObject = true);
    template <typename T>
    std::shared_ptr<T> GetTemporaryObject(std::string_view key, std::shared_ptr<T> defaultValue = nullptr) {
        return IsLive(key) ? GetObject<T>(key, defaultValue, true) : defaultValue;
    }

    // Dictionaries: any map type (std::map, std::unordered_map...) whose key and value types
    // the record serialiser writes; stored in the map's iteration order.
    template <typename M>
    void SetDictionary(std::string_view key, std::shared_ptr<M> value);
    template <typename M, typename L, typename... U>
    void SetDictionary(std::string_view key, std::shared_ptr<M> value, const L& lifetime, const U&... unit) {
        WriteForLifetime(key, Milliseconds(lifetime, unit...), [&] { SetDictionary(key, std::move(value)); });
    }
    // As GetObject. The stored form is the same with or without the flag.
    template <typename M>
    std::shared_ptr<M> GetDictionary(std::string_view key, std::shared_ptr<M> defaultValue = nullptr,
                                     bool wrapInCacheObject = true);
    template <typename M>
    std::shared_ptr<M> GetTemporaryDictionary(std::string_view key,
                                              std::shared_ptr<M> defaultValue = nullptr) {
        return IsLive(key) ? GetDictionary<M>(key, defaultValue, true) : defaultValue;
    }

    // Texts of the stored form.
    template <typename T>
    static std::string Serialize(const T* obj, bool wrapInCacheObject,
                                 const Engine::TypeRegistry& registry = Engine::TypeRegistry::Main());
    template <typename M>
    static std::string SerializeDictionary(
        const M& dictionary, const Engine::TypeRegistry& registry = Engine::TypeRegistry::Main());
    // The object of a stored text; false (with `error`) when the text does not read.
    template <typename T>
    static bool Deserialize(std::string_view json, bool wrapInCacheObject, std::shared_ptr<T>& out,
                            std::string& error,
                            const Engine::TypeRegistry& registry = Engine::TypeRegistry::Main());
    template <typename M>
    static bool DeserializeDictionary(std::string_view json, std::shared_ptr<M>& out, std::string& error,
                                      const Engine::TypeRegistry& registry = Engine::TypeRegistry::Main());

    // Whether the record serialiser can store T: a registered record, or a value type it knows.
    template <typename T>
    static bool IsSupportedType(const Engine::TypeRegistry& registry = Engine::TypeRegistry::Main()) {
        if constexpr (std::is_class_v<T> && !std::is_same_v<T, std::string>) {
            if (Engine::ValueTraits<T>::Kind == Engine::ValueKind::Record) return registry.Of<T>() != nullptr;
        }
        return true;
    }

    // Expiry of the key = now + milliseconds, clamped to the 64-bit range (NaN: now).
    void SetDurationForKey(std::string_view key, double durationInMilliseconds);

    // Device clock, UTC, Unix milliseconds; the offsets saturate at the 64-bit range.
    static std::int64_t GetTimeStamp();
    static std::int64_t GetTimeStamp(std::int32_t duration, TIME_UNIT timeUnit);
    static std::int64_t GetTimeStamp(std::int64_t offset);

    void AddCacheKey(std::string_view key);
    // The key registry (loaded when needed), in first-write order.
    const std::vector<std::string>& GetSavedKeys();

    static double Milliseconds(std::int32_t duration, TIME_UNIT unit) {
        return static_cast<double>(static_cast<std::int64_t>(duration) * static_cast<std::int64_t>(unit));
    }
    static double Milliseconds(double milliseconds) { return milliseconds; }
    static double Milliseconds(const Duration& duration) { return duration.TotalMilliseconds(); }
    template <typename Rep, typename Period>
    static double Milliseconds(const std::chrono::duration<Rep, Period>& span) {
        return std::chrono::duration<double, std::milli>(span).count();
    }

protected:
    // Keeps the batchers' texts in the memory cache, as their objects were kept.
    friend class DataCacheLocalBatchStore;

    // One write with a lifetime, whatever its kind: the entry, its expiry, the key into the registry.
    template <typename Write>
    void WriteForLifetime(std::string_view key, double milliseconds, Write&& write) {
        write();
        SetDurationForKey(key, milliseconds);
        AddCacheKey(key);
    }
    // A plain kind's entry, then its key into the registry.
    template <typename T>
    void Write(std::string_view key, const T& value) {
        WriteValue(key, value);
        AddCacheKey(key);
    }
    // The plain kinds' entries, without the registry.
    void WriteValue(std::string_view key, std::int32_t value);
    void WriteValue(std::string_view key, float value);
    void WriteValue(std::string_view key, std::string_view value);
    void WriteValue(std::string_view key, bool value);
    // The cached record of type T under the key, else the stored text read by `read(text, out)`
    // (false: logged by it, the default given) and cached. Absent or empty text: the default.
    template <typename T, typename Read>
    std::shared_ptr<T> GetCached(std::string_view key, std::shared_ptr<T> defaultValue, Read&& read);

    // The store this service works on; null (logged once) when none is open.
    Engine::PreferenceStore* Store();
    // The shared state of that store; null with it.
    DataCacheState* State();
    void LoadKeysIfNeeded();
    bool IsLive(std::string_view key) {
        return GetTimeStamp() < GetLong(std::string(key) + TEMP_KEY_SUFFIX, 0);
    }
    void LogError(std::string_view message) const;
    void LogWarnings(std::string_view key, const std::vector<std::string>& warnings) const;
    // Puts an object in the memory cache (a no-op without a store).
    void CacheObject(std::string_view key, std::shared_ptr<void> object, std::type_index type);
    // Stored text or none; none also without a store.
    std::optional<std::string> StoredText(std::string_view key);
    void WriteText(std::string_view key, std::string_view text);

    Logging::ZarLogger* _zarLogger = nullptr;

private:
    Engine::PreferenceStore* _fixedStore = nullptr;
    Engine::PreferenceStore* _boundStore = nullptr;
    std::shared_ptr<DataCacheState> _state;
    bool _isLocallyInitialized = false;
    bool _countedInState = false;
    bool _reportedNoStore = false;
    int _focusListener = -1;
};

// ---- templates ----

namespace Detail {
inline Engine::OrderedJson ParseStored(std::string_view json, std::string& error) {
    auto parsed = Engine::RecordSerializer::Parse(json, &error);
    return parsed ? std::move(*parsed) : Engine::OrderedJson(Engine::OrderedJson::value_t::discarded);
}
}  // namespace Detail

template <typename T>
std::string DataCacheLocal::Serialize(const T* obj, bool wrapInCacheObject,
                                      const Engine::TypeRegistry& registry) {
    if (wrapInCacheObject) return Engine::WrappedValueText::Write(obj, registry);
    return Engine::RecordSerializer::Dump(obj ? Engine::ValueTraits<T>::ToJson(*obj, registry)
                                              : Engine::OrderedJson(nullptr));
}

template <typename M>
std::string DataCacheLocal::SerializeDictionary(const M& dictionary, const Engine::TypeRegistry& registry) {
    using K = std::remove_const_t<typename M::key_type>;
    using V = typename M::mapped_type;
    Engine::OrderedJson keys = Engine::OrderedJson::array();
    Engine::OrderedJson values = Engine::OrderedJson::array();
    for (const auto& [k, v] : dictionary) {
        keys.push_back(Engine::ValueTraits<K>::ToJson(k, registry));
        values.push_back(Engine::ValueTraits<V>::ToJson(v, registry));
    }
    Engine::OrderedJson wrapped = Engine::OrderedJson::object();
    wrapped["keys"] = std::move(keys);
    wrapped["values"] = std::move(values);
    return Engine::RecordSerializer::Dump(wrapped);
}

template <typename T>
bool DataCacheLocal::Deserialize(std::string_view json, bool wrapInCacheObject, std::shared_ptr<T>& out,
                                 std::string& error, const Engine::TypeRegistry& registry) {
    if (wrapInCacheObject) return Engine::WrappedValueText::Read<T>(json, out, error, registry);
    Engine::OrderedJson root = Detail::ParseStored(json, error);
    if (root.is_discarded()) return false;
    return Engine::WrappedValueText::ReadValue<T>(root, out, error, registry);
}

template <typename M>
bool DataCacheLocal::DeserializeDictionary(std::string_view json, std::shared_ptr<M>& out, std::string& error,
                                           const Engine::TypeRegistry& registry) {
    using K = std::remove_const_t<typename M::key_type>;
    using V = typename M::mapped_type;
    Engine::OrderedJson root = Detail::ParseStored(json, error);
    if (root.is_discarded()) return false;
    if (!root.is_object()) {
        error = std::string("expected {\"keys\": [...], \"values\": [...]}, found ") + root.type_name();
        return false;
    }
    auto keysIt = root.find("keys");
    auto valuesIt = root.find("values");
    if (keysIt == root.end() || valuesIt == root.end() || !keysIt->is_array() || !valuesIt->is_array()) {
        error = "\"keys\" and \"values\" must both be arrays";
        return false;
    }
    if (valuesIt->size() < keysIt->size()) {
        error = "\"values\" holds " + std::to_string(valuesIt->size()) + " elements for " +
                std::to_string(keysIt->size()) + " keys";
        return false;
    }
    auto dictionary = std::make_shared<M>();
    Engine::ReadContext context{registry, "", {}};
    for (size_t i = 0; i < keysIt->size(); ++i) {
        K k{};
        V v{};
        context.Path = "keys[" + std::to_string(i) + "]";
        if (!Engine::ValueTraits<K>::FromJson(k, (*keysIt)[i], context)) {
            error = context.Warnings.back();
            return false;
        }
        context.Path = "values[" + std::to_string(i) + "]";
        if (!Engine::ValueTraits<V>::FromJson(v, (*valuesIt)[i], context)) {
            error = context.Warnings.back();
            return false;
        }
        // A repeated key keeps the last value.
        (*dictionary)[std::move(k)] = std::move(v);
    }
    out = std::move(dictionary);
    return true;
}

template <typename T>
void DataCacheLocal::SetObject(std::string_view key, std::shared_ptr<T> value, bool wrapInCacheObject) {
    std::string text = Serialize<T>(value.get(), wrapInCacheObject);
    CacheObject(key, std::static_pointer_cast<void>(value), typeid(T));
    WriteText(key, text);
    AddCacheKey(key);
}

template <typename M>
void DataCacheLocal::SetDictionary(std::string_view key, std::shared_ptr<M> value) {
    std::string text = value ? SerializeDictionary(*value) : Serialize<M>(nullptr, false);
    CacheObject(key, std::static_pointer_cast<void>(value), typeid(M));
    WriteText(key, text);
    AddCacheKey(key);
}

template <typename T, typename Read>
std::shared_ptr<T> DataCacheLocal::GetCached(std::string_view key, std::shared_ptr<T> defaultValue,
                                             Read&& read) {
    DataCacheState* state = State();
    if (!state) return defaultValue;
    auto found = state->cache.find(key);
    if (found == state->cache.end()) {
        std::optional<std::string> text = StoredText(key);
        if (!text || text->empty()) return defaultValue;
        std::shared_ptr<T> object;
        if (!read(*text, object)) return defaultValue;
        CacheObject(key, object, typeid(T));
        return object;
    }
    const DataCacheState::CachedValue& cached = found->second;
    if (!cached.isLong && !cached.object) return nullptr;
    if (cached.isLong || cached.type != std::type_index(typeid(T))) {
        LogError("\"" + std::string(key) + "\" holds another kind of value than the one asked for");
        return defaultValue;
    }
    return std::static_pointer_cast<T>(cached.object);
}

template <typename T>
std::shared_ptr<T> DataCacheLocal::GetObject(std::string_view key, std::shared_ptr<T> defaultValue,
                                             bool wrapInCacheObject) {
    return GetCached<T>(key, std::move(defaultValue),
                        [&](const std::string& text, std::shared_ptr<T>& object) {
                            std::string error;
                            if (Deserialize<T>(text, wrapInCacheObject, object, error)) return true;
                            LogError("Stored value of \"" + std::string(key) +
                                     "\" cannot be read, using the default: " + error);
                            return false;
                        });
}

template <typename M>
std::shared_ptr<M> DataCacheLocal::GetDictionary(std::string_view key, std::shared_ptr<M> defaultValue,
                                                 bool) {
    return GetCached<M>(key, std::move(defaultValue),
                        [&](const std::string& text, std::shared_ptr<M>& dictionary) {
                            if (text == "null") return true;  // a null dictionary was stored
                            std::string error;
                            if (DeserializeDictionary<M>(text, dictionary, error)) return true;
                            LogError("Stored dictionary \"" + std::string(key) +
                                     "\" cannot be read, using the default: " + error);
                            return false;
                        });
}

}  // namespace Zarvex::DataCacheNS
