#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Task.h"
#include "foundation/json/JSONValue.h"
#include "foundation/json/SerializableJSONNode.h"
#include "foundation/reflection/SerializableJSONNodeValueTraits.h"
#include "foundation/services/IServiceAsync.h"
#include "foundation/settings/SerializableDictionary.h"
#include "playerdata/store/DataCacheLocal.h"
#include "playerdata/store/DataType.h"
#include "playerdata/store/OverrideVersions.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::DataCacheNS {

class AKeyComparer;
class DataCacheAPIClient;
class DataCacheOnlineConfig;

// The online form of the local typed store, a second service over the same preference store
// (sharing its key registry and memory cache). Setters with the save-online flag also queue
// the value; the queue is persisted at every change ("KeysToSend_Keys") and sent as one batch
// ("KeysBeingSent_Keys" while in flight) when enough updates gathered, enough time passed, or
// on demand. At start it fetches the player's values and merges them key by key by authority,
// per-key comparers and server-side override versions. Main thread only.
class DataCache : public DataCacheLocal, public Services::IServiceAsync {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* ONLINE_CACHE_KEYS_KEY = "OnlineDataCache_Keys";
    static constexpr const char* KEYS_TO_SEND_KEY = "KeysToSend_Keys";
    static constexpr const char* KEYS_BEING_SENT_KEY = "KeysBeingSent_Keys";
    static constexpr const char* VERSIONS_OVERWRITTEN_KEY = "VersionsOverWritten";
    static constexpr const char* OVERRIDE_VERSIONS_KEY = "OverrideVersions";
    static constexpr const char* AUTH_TOKEN_KEY = "ZarvexAuthToken";

    using Queue = Settings::SerializableDictionary<std::string, Json::SerializableJSONNode>;
    // The kind a fetched value is written as.
    enum class MergeKind { Float, Int, Text };

    DataCache();
    explicit DataCache(Engine::PreferenceStore* store);
    ~DataCache() override;

    std::string LogEmitterId() const override { return "DataCache"; }
    Services::ServiceStatus Init() override;
    void ResetService() override;
    void SaveOnUnfocus() override;
    void Save() override { Save(false); }
    // The local save (with the online key list when it changed); with upload, a send too.
    void Save(bool upload);
    void SaveOnline() { Save(true); }
    void DeleteDataCache() override;
    void DeleteKey(std::string_view key) override { DeleteKey(key, false); }
    // Queues the deletion (an empty text) of a key synchronised before, unless skipped.
    void DeleteKey(std::string_view key, bool skipOnlineDeletion);

    int SubscribeOnInitialized(InitializedHandler handler) override;
    void UnsubscribeOnInitialized(int id) override;

    using DataCacheLocal::SetBool;
    using DataCacheLocal::SetFloat;
    using DataCacheLocal::SetInt;
    using DataCacheLocal::SetLong;
    using DataCacheLocal::SetString;
    void SetInt(std::string_view key, std::int32_t value, bool saveOnline);
    void SetBool(std::string_view key, bool value, bool saveOnline);
    void SetFloat(std::string_view key, float value, bool saveOnline);
    void SetLong(std::string_view key, std::int64_t value, bool saveOnline);
    void SetString(std::string_view key, std::string_view value, bool saveOnline);
    template <typename T>
    void SetObject(std::string_view key, std::shared_ptr<T> value, bool saveOnline, bool wrapInCacheObject);
    using DataCacheLocal::SetObject;
    template <typename M>
    void SetDictionary(std::string_view key, std::shared_ptr<M> value, bool saveOnline);
    using DataCacheLocal::SetDictionary;

    void SetIntOnline(std::string_view key, std::int32_t value) { SetInt(key, value, true); }
    void SetLongOnline(std::string_view key, std::int64_t value) { SetLong(key, value, true); }
    void SetFloatOnline(std::string_view key, float value) { SetFloat(key, value, true); }
    void SetStringOnline(std::string_view key, std::string_view value) { SetString(key, value, true); }
    void SetBoolOnline(std::string_view key, bool value) { SetBool(key, value, true); }
    template <typename T>
    void SetObjectOnline(std::string_view key, std::shared_ptr<T> value) {
        SetObject(key, std::move(value), true, true);
    }
    template <typename M>
    void SetDictionaryOnline(std::string_view key, std::shared_ptr<M> value) {
        SetDictionary(key, std::move(value), true);
    }

    // Sends the queue as one batch; false while another batch is in flight or when it failed.
    Engine::Task<bool> SendDirtyKeys();
    // The fetched entries (key and text as they came), or none when the backend did not answer
    // SUCCESS with data.
    Engine::Task<std::optional<std::vector<DataType>>> FetchRequest();
    // Fetch and merge; true when the backend answered and its data were merged.
    Engine::Task<bool> FetchAllData();
    // Merges fetched entries, in order, then saves locally.
    void ParseAndSaveData(const std::vector<DataType>& entries);
    void DeleteOnlineDataOnLocalDevice();
    const std::vector<std::string>& GetOnlineSavedKeys();
    // Refuses: accounts are not deleted from the app.
    Engine::Task<bool> DeleteCurrentAccount(bool keepLocalData);

    // The node a fetched text is taken as: an integer, a number, a bool (any letter case), else text.
    static Json::JSONValue ParseStringResult(std::string_view text);

    bool WasAbleToFetchData() const { return _wasAbleToFetchData; }
    Services::ServiceStatus CurrentStatus() const { return _currentStatus; }
    // The pending values, in queueing order.
    const Queue& KeysToSend();
    bool IsCurrentlySendingData() const { return _isCurrentlySendingData; }
    std::int32_t UpdatesCount() const { return _updatesCount; }
    const OverrideVersions& ReceivedOverrideVersions() const { return _overrideVersions; }
    // Base URL + "/" + org slug + "." + app slug + "/player/data/save/multiple".
    const std::string& SendURL();
    DataCacheAPIClient* ApiClient();

private:
    // Queue a value for the next batch (replacing a pending value of the key) and send when due.
    void SendOneIntValue(std::string_view key, std::int32_t value, bool force);
    void SendOneFloatValue(std::string_view key, float value, bool force);
    void SendOneStringValue(std::string_view key, std::string_view value, bool force);
    void QueueNode(std::string_view key, Json::JSONValue node, bool isDeletion, bool force);
    bool SendValueIfNeeded(bool forceSend);
    void SaveValueToSend();
    void LoadQueueIfNeeded();
    void LoadOnlineKeysIfNeeded();
    void AddOnlineKey(std::string_view key);
    void WriteOnlineKeysIfChanged();
    void SetCurrentStatus(Services::ServiceStatus status);
    void RaiseInitialized(Services::ServiceStatus status);
    Engine::Task<> InitOnlineData();
    void ProcessDataMerge(const std::string& key, const std::string& remoteText);
    bool MergeAsStoredKind(const std::string& key, const std::string& remoteText, AKeyComparer* comparer);
    bool MustKeepRemoteData(const std::string& key, const std::string& remoteValue, MergeKind kind,
                            AKeyComparer* comparer);
    bool ShouldOverrideKey(std::string_view key) const;
    // Writes a merged value straight to the preference store, dropping any cached object of it.
    void WriteMerged(const std::string& key, MergeKind kind, double number, const std::string& text);
    const std::shared_ptr<DataCacheOnlineConfig>& Config();

    bool _wasAbleToFetchData = false;
    OverrideVersions _overrideVersions;
    OverrideVersions _versionsOverWritten;
    std::shared_ptr<DataCacheOnlineConfig> _onlineConfig;
    std::string _zarLoginToken;
    std::shared_ptr<Queue> _keysToSend;
    bool _isCurrentlySendingData = false;
    bool _isOnlineCacheKeyListInitialized = false;
    bool _updatedOnlineKeysList = false;
    std::vector<std::string> _dataOnlineCacheKeysList;
    std::unique_ptr<DataCacheAPIClient> _apiClient;
    std::string _sendURL;
    std::int32_t _updatesCount = 0;
    float _lastSendTime = 0.0f;
    Services::ServiceStatus _currentStatus = Services::ServiceStatus::NOT_STARTED;
    std::vector<std::pair<int, InitializedHandler>> _onInitialized;
    int _nextSubscription = 1;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

template <typename T>
void DataCache::SetObject(std::string_view key, std::shared_ptr<T> value, bool saveOnline,
                          bool wrapInCacheObject) {
    DataCacheLocal::SetObject(key, value, wrapInCacheObject);
    if (saveOnline) SendOneStringValue(key, Serialize<T>(value.get(), wrapInCacheObject), false);
}

template <typename M>
void DataCache::SetDictionary(std::string_view key, std::shared_ptr<M> value, bool saveOnline) {
    DataCacheLocal::SetDictionary(key, value);
    if (!saveOnline) return;
    std::string text = value ? SerializeDictionary(*value) : Serialize<M>(nullptr, false);
    SendOneStringValue(key, text, false);
}

}  // namespace Zarvex::DataCacheNS
