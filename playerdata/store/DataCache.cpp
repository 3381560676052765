/*
 * Adds a server side to the local store: values fetched at start are merged into it, and values
 * set with saveOnline are queued and sent in batches. A fetched value passes from FetchAllData
 * through ParseAndSaveData to ProcessDataMerge, where override versions, a per-key comparer or the
 * authority setting decide whether it replaces the local one. A set value is written locally
 * first, then goes through QueueNode into a queue that is itself kept in the store, so that a
 * later run can send what this one did not.
 */
#include "playerdata/store/DataCache.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Tasks.h"
#include "engine/core/TextReading.h"
#include "engine/core/Time.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/appid/ApplicationIdService.h"
#include "foundation/json/JSONBool.h"
#include "foundation/json/JSONNumber.h"
#include "foundation/logging/ZarLog.h"
#include "foundation/logging/ZarLogger.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/tasks/TasksExtensions.h"
#include "playerdata/store/DataCacheAPIClient.h"
#include "playerdata/store/DataCacheOnlineConfig.h"

namespace Zarvex::DataCacheNS {

using Json::JSONValue;
using Services::ServiceStatus;
using Kind = Engine::PreferenceStore::Kind;

namespace {

// The merge checks against this before WriteMerged narrows a number, since converting a double
// outside float's range is undefined.
constexpr double kFloatMax = 3.4028234663852886e38;

using Engine::TextReading::EqualsIgnoreCase;
using Engine::TextReading::Trim;

// A float as the double of its shortest text, so 0.1f goes out as 0.1.
double FloatAsDouble(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[32];
    // The shortest text that reads back as the same float; plain widening of 0.1f would give
    // 0.10000000149011612.
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    double wide = 0;
    std::from_chars(buffer, end, wide);
    return wide;
}

std::string FloatText(float value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string LongText(std::int64_t value) {
    // Enough for each 64-bit value: the longest, the minimum, takes 20 characters with its sign.
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

}  // namespace

DataCache::DataCache() = default;
DataCache::DataCache(Engine::PreferenceStore* store) : DataCacheLocal(store) {}
DataCache::~DataCache() = default;

const std::shared_ptr<DataCacheOnlineConfig>& DataCache::Config() {
    if (!_onlineConfig) _onlineConfig = DataCacheOnlineConfig::Instance();
    return _onlineConfig;
}

DataCacheAPIClient* DataCache::ApiClient() {
    if (!_apiClient) {
        const auto& config = Config();
        _apiClient =
            std::make_unique<DataCacheAPIClient>(DataCacheAPIClient::ChooseBaseUrl(config.get()), config);
    }
    return _apiClient.get();
}

const std::string& DataCache::SendURL() {
    if (_sendURL.empty()) {
        std::string org, app;
        if (auto* registry = Services::ServicesManager::Instance())
            if (auto* identity = registry->GetService<ApplicationId::ApplicationIdService>(true)) {
                org = identity->OrgSlug();
                app = identity->AppSlug();
            }
        _sendURL = ApiClient()->BaseUrl() + "/" + org + "." + app + "/player/data/save/multiple";
    }
    return _sendURL;
}

// ---- start-up ----

int DataCache::SubscribeOnInitialized(InitializedHandler handler) {
    int id = _nextSubscription++;
    _onInitialized.emplace_back(id, std::move(handler));
    return id;
}

void DataCache::UnsubscribeOnInitialized(int id) {
    std::erase_if(_onInitialized, [id](const auto& entry) { return entry.first == id; });
}

// Walks a copy, so a handler may subscribe or unsubscribe without breaking the loop. A handler
// removed meanwhile is still called this once.
void DataCache::RaiseInitialized(ServiceStatus status) {
    auto handlers = _onInitialized;
    for (auto& [id, handler] : handlers)
        if (handler) handler(*this, status);
}

// Ends a pending start once. A result that arrives when no start is in progress, for example after
// ResetService, is dropped without an event.
void DataCache::SetCurrentStatus(ServiceStatus status) {
    if (_currentStatus != ServiceStatus::IN_PROGRESS) return;
    _currentStatus = status;
    RaiseInitialized(status);
}

// Ends at once with a failure, or with success when no fetch at start is configured; otherwise the
// fetch reports later through SetCurrentStatus. The status is set before the event is raised, so
// handlers see the new value.
ServiceStatus DataCache::Init() {
    if (DataCacheLocal::Init() == ServiceStatus::FAILURE) {
        _currentStatus = ServiceStatus::FAILURE;
        RaiseInitialized(ServiceStatus::FAILURE);
        return ServiceStatus::FAILURE;
    }
    const auto& config = Config();
    if (!config->fetchOnlineDataAtStart) {
        _currentStatus = ServiceStatus::SUCCESS;
        RaiseInitialized(ServiceStatus::SUCCESS);
        return ServiceStatus::SUCCESS;
    }
    // A token already held is kept, else it is read from the local store. Going on without one is
    // refused under ServerAuthority, where the device's own data is not enough.
    if (_zarLoginToken.empty()) _zarLoginToken = GetString(AUTH_TOKEN_KEY);
    if (_zarLoginToken.empty() && config->authorityType == OnlineDataAuthorityType::ServerAuthority) {
        LogError("Init - Failed to find ZarvexAuthToken, ZarLogin may not be properly initialized!");
        _currentStatus = ServiceStatus::FAILURE;
        RaiseInitialized(ServiceStatus::FAILURE);
        return ServiceStatus::FAILURE;
    }
    // Must be set before the fetch starts: SetCurrentStatus ignores a result unless the status is
    // IN_PROGRESS, and the fetch may finish without suspending. For the same reason the field is
    // returned below, not a constant.
    _currentStatus = ServiceStatus::IN_PROGRESS;
    Tasks::TasksExtensions::HandleBackgroundException(InitOnlineData());
    return _currentStatus;
}

Engine::Task<> DataCache::InitOnlineData() {
    std::weak_ptr<void> life = _life;
    bool fetched = co_await FetchAllData();
    if (life.expired()) co_return;
    _wasAbleToFetchData = fetched;
    bool serverAuthority = Config()->authorityType == OnlineDataAuthorityType::ServerAuthority;
    SetCurrentStatus(fetched || !serverAuthority ? ServiceStatus::SUCCESS : ServiceStatus::FAILURE);
}

// Unsent values and the list of online keys are kept. The token is cleared, so the next Init that
// fetches reads it from the store again.
void DataCache::ResetService() {
    DataCacheLocal::ResetService();
    _wasAbleToFetchData = false;
    _zarLoginToken.clear();
    _currentStatus = ServiceStatus::NOT_STARTED;
}

// ---- fetch and merge ----

Engine::Task<std::optional<std::vector<DataType>>> DataCache::FetchRequest() {
    std::weak_ptr<void> life = _life;
    std::shared_ptr<const Api::ZarApiResponse<DataResponse>> response = co_await ApiClient()->FetchData();
    // A missing response, an unsuccessful status and a missing entry list all come back as no
    // value; an empty list still counts as a fetch.
    if (life.expired() || !response || response->Status() != Api::ResponseStatus::SUCCESS ||
        !response->Data() || !response->Data()->UserData())
        co_return std::nullopt;
    co_return *response->Data()->UserData();
}

Engine::Task<bool> DataCache::FetchAllData() {
    std::weak_ptr<void> life = _life;
    std::optional<std::vector<DataType>> entries;
    try {
        entries = co_await FetchRequest();
    } catch (const std::exception& e) {
        // A request that faults is a failed fetch, not a start left to its time-out.
        if (!life.expired()) LogError(std::string("FetchAllData - the request failed: ") + e.what());
        co_return false;
    }
    if (life.expired() || !entries) co_return false;
    try {
        ParseAndSaveData(*entries);
    } catch (const std::exception& e) {
        std::string id = LogEmitterId();
        Logging::ZarLog::Exception(
            id,
            std::runtime_error(std::string("FetchAllData - failed to parse data, exception: ") + e.what()));
        co_return false;
    }
    co_return true;
}

// Reads a text by its form: whole number, decimal number, boolean, then plain text. "12" and "1.5"
// give numbers, "TRUE" a boolean, "abc" itself. Whole numbers become doubles, exact up to 2^53, so
// callers must keep the source text for longer ones.
JSONValue DataCache::ParseStringResult(std::string_view text) {
    std::int64_t whole;
    if (Engine::TextReading::TryParseInt64(text, whole)) return JSONValue(static_cast<double>(whole));
    double number;
    if (Json::JSONNumber::TryReadNumber(Trim(text), number)) return JSONValue(number);
    std::string_view trimmed = Trim(text);
    if (EqualsIgnoreCase(trimmed, "true")) return JSONValue(true);
    if (EqualsIgnoreCase(trimmed, "false")) return JSONValue(false);
    return JSONValue(text);
}

// Both sets of versions are settled before the first entry is merged, because ShouldOverrideKey
// compares received with applied ones for each key.
void DataCache::ParseAndSaveData(const std::vector<DataType>& entries) {
    std::string error;
    // Starting from no applied versions means that a missing or unreadable record lets the
    // received overrides apply again.
    _versionsOverWritten = OverrideVersions{};
    if (auto text = StoredText(VERSIONS_OVERWRITTEN_KEY); text && !text->empty()) {
        std::shared_ptr<OverrideVersions> applied;
        if (Deserialize<OverrideVersions>(*text, true, applied, error)) {
            if (applied) _versionsOverWritten = *applied;
        } else {
            Logging::ZarLog::Exception(LogEmitterId(), std::runtime_error(error));
        }
    }

    const DataType* remoteOverrides = nullptr;
    for (const auto& entry : entries)
        if (entry.data_key == OVERRIDE_VERSIONS_KEY) remoteOverrides = &entry;
    if (remoteOverrides) {
        std::shared_ptr<OverrideVersions> received;
        _overrideVersions = OverrideVersions{};
        if (Deserialize<OverrideVersions>(remoteOverrides->data, true, received, error)) {
            if (received) _overrideVersions = *received;
        } else {
            Logging::ZarLog::Exception(LogEmitterId(), std::runtime_error(error));
        }
    } else if (!HasDataKey(OVERRIDE_VERSIONS_KEY)) {
        SetObject(OVERRIDE_VERSIONS_KEY, std::make_shared<OverrideVersions>(_overrideVersions), true, true);
    }

    for (const auto& entry : entries) ProcessDataMerge(entry.data_key, entry.data);
    Save(false);
}

// Writes straight to the preference store, past the setters, so a merged value is not queued for
// sending back. Callers must check the range first, as the narrowing casts do not.
void DataCache::WriteMerged(const std::string& key, MergeKind kind, double number, const std::string& text) {
    DataCacheState* state = State();
    if (!state) return;
    // The memory cache would keep answering the old value (64-bit integers, records).
    if (auto cached = state->cache.find(key); cached != state->cache.end()) state->cache.erase(cached);
    Engine::PreferenceStore& store = state->Store();
    switch (kind) {
        case MergeKind::Float:
            store.SetFloat(key, static_cast<float>(number));
            break;
        case MergeKind::Int:
            store.SetInt(key, static_cast<std::int32_t>(number));
            break;
        case MergeKind::Text:
            store.SetString(key, text);
            break;
    }
}

// Merges into a key the device already holds, in its stored kind. True means the key is dealt
// with, even if the local value was kept; false leaves the caller to judge the text by its form.
// With a stored float, "5" is taken as the float 5; with a stored integer, "1.5" gives a warning
// and false.
bool DataCache::MergeAsStoredKind(const std::string& key, const std::string& remoteText,
                                  AKeyComparer* comparer) {
    Engine::PreferenceStore* store = Store();
    std::optional<Kind> kind = store ? store->KindOf(key) : std::nullopt;
    if (!kind) return false;
    switch (*kind) {
        case Kind::String:
            if (MustKeepRemoteData(key, remoteText, MergeKind::Text, comparer))
                WriteMerged(key, MergeKind::Text, 0, remoteText);
            return true;
        case Kind::Int: {
            std::int64_t whole;
            std::string_view trimmed = Trim(remoteText);
            // When this test passes, whole already holds the value. A number beyond 32 bits fails
            // here and on the next test, and ends in the warning.
            if (Engine::TextReading::TryParseInt64(remoteText, whole) &&
                whole >= std::numeric_limits<std::int32_t>::min() &&
                whole <= std::numeric_limits<std::int32_t>::max()) {
            } else if (EqualsIgnoreCase(trimmed, "true") || EqualsIgnoreCase(trimmed, "false")) {
                whole = EqualsIgnoreCase(trimmed, "true") ? 1 : 0;
            } else {
                break;
            }
            if (MustKeepRemoteData(key, remoteText, MergeKind::Int, comparer))
                WriteMerged(key, MergeKind::Int, static_cast<double>(whole), {});
            return true;
        }
        case Kind::Float: {
            double number;
            // The negated comparison refuses NaN as well.
            if (!Json::JSONNumber::TryReadNumber(Trim(remoteText), number) ||
                !(std::fabs(number) <= kFloatMax))
                break;
            if (MustKeepRemoteData(key, remoteText, MergeKind::Float, comparer))
                WriteMerged(key, MergeKind::Float, number, {});
            return true;
        }
    }
    Logging::ZarLog::Warning(LogEmitterId(), "\"" + key + "\": the fetched value \"" +
                                                 remoteText.substr(0, 40) +
                                                 "\" is not of the stored kind; taking it by its form");
    return false;
}

// Tries the stored kind first, then the form of the text. When the fetched value wins for a key
// the device does not hold, "2.5" becomes a float, "7" an int and "4294967296" a text. Apart from
// an empty value, the key joins the online keys whether or not the fetched value won.
void DataCache::ProcessDataMerge(const std::string& key, const std::string& remoteText) {
    // An empty value is the deletion marker of an earlier run, not a value.
    if (remoteText.empty()) return;
    AKeyComparer* comparer = nullptr;
    for (const auto& row : Config()->gameKeyComparers)
        if (row.Key == key) {
            comparer = row.Comparer.get();
            break;
        }

    // A value the device already holds keeps its stored kind (a 64-bit integer is stored as
    // text, an integral float would otherwise come back as an integer).
    if (MergeAsStoredKind(key, remoteText, comparer)) {
        AddOnlineKey(key);
        return;
    }

    JSONValue node = ParseStringResult(remoteText);
    if (node.IsNumber()) {
        // The remainder test below looks for a fractional part: 2.5 leaves 0.5, while 7 leaves 0.
        double d = node.AsDouble();
        if (d >= -kFloatMax && d <= kFloatMax &&
            std::fabs(std::fmod(d, 1.0)) > 100 * std::numeric_limits<double>::denorm_min() &&
            MustKeepRemoteData(key, remoteText, MergeKind::Float, comparer)) {
            WriteMerged(key, MergeKind::Float, d, {});
            AddOnlineKey(key);
            return;
        }
        if (d >= -2147483648.0 && d <= 2147483647.0 &&
            MustKeepRemoteData(key, remoteText, MergeKind::Int, comparer)) {
            WriteMerged(key, MergeKind::Int, std::trunc(d), {});
            AddOnlineKey(key);
            return;
        }
    }
    // The text as it came: the node's own text would reformat long digit strings.
    if (MustKeepRemoteData(key, remoteText, MergeKind::Text, comparer))
        WriteMerged(key, MergeKind::Text, 0, remoteText);
    AddOnlineKey(key);
}

// True when the fetched value replaces the local one. A newer override version comes before
// everything else, then the key's comparer, then the authority setting. ClientAuthority still
// takes a fetched value for a key the device does not hold.
bool DataCache::MustKeepRemoteData(const std::string& key, const std::string& remoteValue, MergeKind kind,
                                   AKeyComparer* comparer) {
    if (ShouldOverrideKey(key)) return true;
    if (!comparer) {
        switch (Config()->authorityType) {
            case OnlineDataAuthorityType::ServerAuthority:
                return true;
            case OnlineDataAuthorityType::ClientAuthority:
                return !HasDataKey(key);
        }
        return false;
    }
    // The comparer gets the local value as text in the kind being tried; a missing key reads as 0
    // or as empty text.
    std::string local;
    switch (kind) {
        case MergeKind::Float:
            local = FloatText(GetFloat(key, 0.0f));
            break;
        case MergeKind::Int:
            local = std::to_string(GetInt(key, 0));
            break;
        case MergeKind::Text:
            local = GetString(key, "");
            break;
    }
    return comparer->ShouldKeepRemote(local, remoteValue);
}

// An override applies once per version: received 3 with applied 2 overrides, received 3 with
// applied 3 does not. A received key with no applied version overrides too.
bool DataCache::ShouldOverrideKey(std::string_view key) const {
    const OverrideVersion* received = _overrideVersions.Find(key);
    const OverrideVersion* applied = _versionsOverWritten.Find(key);
    return received && (!applied || applied->Version < received->Version);
}

// ---- queueing and sending ----

void DataCache::LoadQueueIfNeeded() {
    // Restores what an earlier run left unsent. The batch that was on its way then does not
    // replace waiting entries, because those were set later: with 5 being sent and 6 waiting, 6
    // stays.
    if (_keysToSend) return;
    _keysToSend = std::make_shared<Queue>();
    if (auto pending = GetDictionary<Queue>(KEYS_TO_SEND_KEY))
        for (const auto& [key, node] : *pending) (*_keysToSend)[key] = node;
    if (auto beingSent = GetDictionary<Queue>(KEYS_BEING_SENT_KEY))
        for (const auto& [key, node] : *beingSent)
            if (!_keysToSend->ContainsKey(key)) (*_keysToSend)[key] = node;
    // Leftover values count toward the next automatic send.
    _updatesCount = static_cast<std::int32_t>(_keysToSend->size());
}

const DataCache::Queue& DataCache::KeysToSend() {
    LoadQueueIfNeeded();
    return *_keysToSend;
}

void DataCache::LoadOnlineKeysIfNeeded() {
    if (_isOnlineCacheKeyListInitialized) return;
    _isOnlineCacheKeyListInitialized = true;
    if (auto list = GetObject<std::vector<std::string>>(ONLINE_CACHE_KEYS_KEY))
        _dataOnlineCacheKeysList = *list;
}

const std::vector<std::string>& DataCache::GetOnlineSavedKeys() {
    LoadOnlineKeysIfNeeded();
    return _dataOnlineCacheKeysList;
}

void DataCache::AddOnlineKey(std::string_view key) {
    LoadOnlineKeysIfNeeded();
    for (const auto& known : _dataOnlineCacheKeysList)
        if (known == key) return;
    _dataOnlineCacheKeysList.emplace_back(key);
    _updatedOnlineKeysList = true;
}

void DataCache::WriteOnlineKeysIfChanged() {
    if (!_updatedOnlineKeysList) return;
    DataCacheLocal::SetObject(ONLINE_CACHE_KEYS_KEY,
                              std::make_shared<std::vector<std::string>>(_dataOnlineCacheKeysList));
    _updatedOnlineKeysList = false;
}

// Stores the whole queue after each change, for a later run to pick up. The counter counts
// updates, not keys: setting one key ten times adds ten.
void DataCache::SaveValueToSend() {
    DataCacheLocal::SetDictionary(KEYS_TO_SEND_KEY, _keysToSend);
    ++_updatesCount;
}

void DataCache::SendOneIntValue(std::string_view key, std::int32_t value, bool force) {
    QueueNode(key, JSONValue(value), false, force);
}

void DataCache::SendOneFloatValue(std::string_view key, float value, bool force) {
    QueueNode(key, JSONValue(FloatAsDouble(value)), false, force);
}

void DataCache::SendOneStringValue(std::string_view key, std::string_view value, bool force) {
    // Without text the queued value is a deletion, which does not make the key an online one.
    QueueNode(key, JSONValue(std::string(value)), value.empty(), force);
}

void DataCache::QueueNode(std::string_view key, JSONValue node, bool isDeletion, bool force) {
    if (!isDeletion) AddOnlineKey(key);
    // The queue pointer is null until loaded, so this must come before the write below. A second
    // value for the same key replaces the waiting one.
    LoadQueueIfNeeded();
    (*_keysToSend)[std::string(key)] = Json::SerializableJSONNode(node);
    SaveValueToSend();
    SendValueIfNeeded(force);
}

// A send is due when forced, after enough updates or after enough time; a negative setting turns
// its trigger off. With autoSendUpdateCount 10 and a count of 0, the tenth update starts a send.
// The answer is false only when the send ended at once with false; one still running gives true.
bool DataCache::SendValueIfNeeded(bool forceSend) {
    const auto& config = Config();
    bool due = forceSend ||
               (config->autoSendUpdateCount >= 0 && _updatesCount >= config->autoSendUpdateCount) ||
               (config->autoSendDelay >= 0 &&
                Engine::Time::realtimeSinceStartup() - _lastSendTime >= config->autoSendDelay);
    if (!due) return true;
    Engine::Task<bool> send = SendDirtyKeys();
    Tasks::TasksExtensions::HandleBackgroundException(send);
    return !send.IsCompleted() || !send.IsCompletedSuccessfully() || send.Result();
}

// One send at a time: a call during a running send returns false, and its values stay queued. The
// batch leaves the waiting queue before the request and goes back if that fails, so values set
// during the wait gather separately.
Engine::Task<bool> DataCache::SendDirtyKeys() {
    if (_isCurrentlySendingData) co_return false;
    LoadQueueIfNeeded();
    if (_keysToSend->empty()) co_return true;
    std::weak_ptr<void> life = _life;

    _isCurrentlySendingData = true;
    const std::int32_t rememberedCount = _updatesCount;
    const float rememberedTime = _lastSendTime;
    _lastSendTime = static_cast<float>(Engine::Time::realtimeSinceStartup());
    _updatesCount = 0;

    // Applied versions never go back: an earlier run's overrides stay applied when this run's
    // fetch brought none.
    std::shared_ptr<OverrideVersions> stored;
    std::string error;
    if (auto text = StoredText(VERSIONS_OVERWRITTEN_KEY); text && !text->empty())
        if (!Deserialize<OverrideVersions>(*text, true, stored, error))
            LogError("Stored \"" + std::string(VERSIONS_OVERWRITTEN_KEY) + "\" cannot be read: " + error);
    auto applied = std::make_shared<OverrideVersions>(
        OverrideVersions::Max(stored ? *stored : OverrideVersions{}, _overrideVersions));
    SetObject(VERSIONS_OVERWRITTEN_KEY, applied, true, true);

    // Copied because the queue is emptied next. The being-sent record is written before the
    // waiting one is deleted, so the values stay recorded at each step.
    auto batch = std::make_shared<Queue>(*_keysToSend);
    DataCacheLocal::SetDictionary(KEYS_BEING_SENT_KEY, batch);
    _keysToSend->clear();
    DataCacheLocal::DeleteKey(KEYS_TO_SEND_KEY);

    JSONValue payload = JSONValue::NewObject();
    for (const auto& [key, node] : *batch) {
        // A value without content goes out as empty text, the marker that ProcessDataMerge skips
        // when it is fetched again.
        JSONValue value = node.ToJSONNode();
        payload[key] = value.HasNode() ? value : JSONValue("");
    }

    std::shared_ptr<const Api::ZarApiResponse<StandardResponse>> response;
    std::string failure;
    try {
        response = co_await ApiClient()->SendDirtyKeys(payload.ToString());
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // No member may be touched once the cache is gone. The being-sent record stays behind, and
    // LoadQueueIfNeeded takes the batch up again.
    if (life.expired()) co_return false;

    bool success = response && response->Status() == Api::ResponseStatus::SUCCESS;
    if (success) {
        DataCacheLocal::DeleteKey(KEYS_BEING_SENT_KEY);
    } else {
        LogError("SendDirtyKeys - Failed to send " + std::to_string(batch->size()) + " keys | " +
                 (response ? response->ToString() : failure));
        // A key set again during the wait keeps its newer value; the failed batch fills in the
        // others.
        for (const auto& [key, node] : *batch)
            if (!_keysToSend->ContainsKey(key)) (*_keysToSend)[key] = node;
        DataCacheLocal::SetDictionary(KEYS_TO_SEND_KEY, _keysToSend);
        // Puts the automatic triggers back where they were, with the updates made during the wait
        // counted on top.
        _lastSendTime = rememberedTime;
        _updatesCount += rememberedCount;
    }
    _isCurrentlySendingData = false;
    co_return success;
}

// ---- setters ----

void DataCache::SetInt(std::string_view key, std::int32_t value, bool saveOnline) {
    DataCacheLocal::SetInt(key, value);
    if (saveOnline) SendOneIntValue(key, value, false);
}

void DataCache::SetBool(std::string_view key, bool value, bool saveOnline) {
    DataCacheLocal::SetBool(key, value);
    if (saveOnline) SendOneIntValue(key, value ? 1 : 0, false);
}

void DataCache::SetFloat(std::string_view key, float value, bool saveOnline) {
    DataCacheLocal::SetFloat(key, value);
    if (saveOnline) SendOneFloatValue(key, value, false);
}

// Sent as text, because numbers are queued as doubles or 32-bit integers: as a double,
// 9007199254740993 would turn into 9007199254740992.
void DataCache::SetLong(std::string_view key, std::int64_t value, bool saveOnline) {
    DataCacheLocal::SetLong(key, value);
    if (saveOnline) SendOneStringValue(key, LongText(value), false);
}

void DataCache::SetString(std::string_view key, std::string_view value, bool saveOnline) {
    DataCacheLocal::SetString(key, value);
    if (saveOnline) SendOneStringValue(key, value, false);
}

// ---- saving and deleting ----

void DataCache::SaveOnUnfocus() {
    Save(Config()->uploadDataAfterUnfocus);
}

void DataCache::Save(bool upload) {
    // Written at every save, so deletions of keys synced in earlier runs survive a failed fetch.
    WriteOnlineKeysIfChanged();
    // Comes after the key list, so that this save includes it.
    DataCacheLocal::Save();
    if (upload) Tasks::TasksExtensions::HandleBackgroundException(SendDirtyKeys());
}

void DataCache::DeleteDataCache() {
    DataCacheLocal::DeleteDataCache();
    if (auto* store = Store()) {
        store->DeleteKey(ONLINE_CACHE_KEYS_KEY);
        _dataOnlineCacheKeysList.clear();
        // The list is known to be empty now and need not be read again, while the queue, reset
        // below, is loaded anew at its next use.
        _isOnlineCacheKeyListInitialized = true;
        _updatedOnlineKeysList = false;
        _keysToSend.reset();
        store->Save();
    }
}

// For a key known to be online, an empty text is queued as its deletion. The key leaves the online
// list first, so deleting it a second time queues nothing.
void DataCache::DeleteKey(std::string_view key, bool skipOnlineDeletion) {
    DataCacheLocal::DeleteKey(key);
    if (skipOnlineDeletion) return;
    LoadOnlineKeysIfNeeded();
    auto found = std::find(_dataOnlineCacheKeysList.begin(), _dataOnlineCacheKeysList.end(), key);
    if (found == _dataOnlineCacheKeysList.end()) return;
    _dataOnlineCacheKeysList.erase(found);
    _updatedOnlineKeysList = true;
    SendOneStringValue(key, "", false);
}

// Clears the online keys from this device without queueing deletions for the server. Calling this
// class's own DeleteKey in the loop would queue them and change the list while it is being walked.
void DataCache::DeleteOnlineDataOnLocalDevice() {
    LoadOnlineKeysIfNeeded();
    for (const auto& key : _dataOnlineCacheKeysList) DataCacheLocal::DeleteKey(key);
    DataCacheLocal::DeleteKey(ONLINE_CACHE_KEYS_KEY);
    _dataOnlineCacheKeysList.clear();
    _updatedOnlineKeysList = false;
    Save(false);
}

// Deletes nothing in any case; the argument is ignored and the task is already complete with
// false.
Engine::Task<bool> DataCache::DeleteCurrentAccount(bool) {
    LogError("DeleteCurrentAccount - Failed to delete account, you can't do that in production!");
    return Engine::Tasks::FromResult(false);
}

void DataCache::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<DataCache>("Zarvex.DataCacheNS.DataCache")
        .Base<DataCacheLocal>()
        .Implements<Services::IServiceAsync>();
}

}  // namespace Zarvex::DataCacheNS
