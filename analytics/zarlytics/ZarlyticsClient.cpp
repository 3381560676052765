/*
 * Turns analytics records into text-attribute messages and publishes them with a bearer token.
 * Setup starts the token loop and the event batcher; PostInitAsync then waits for the other
 * services, loads the stored user properties and opens the record queue. Events go through
 * CompleteSendingEvent into batches, which ProcessEventsBatch completes and posts, while user
 * properties are merged into one pending body sent by SendPendingUserProp. Both paths end in
 * PushMessage, which needs a valid token and a network. Coroutines that go on using the client
 * after a wait first check a weak pointer to _alive, as the client may be gone by then.
 */
#include <nlohmann/json.hpp>

#include "analytics/zarlytics/ZarlyticsClient.h"

#include <cmath>
#include <limits>

#include "analytics/AnalyticsCenterVersion.h"
#include "analytics/SessionUtilities.h"
#include "analytics/idfa/IdfaManager.h"
#include "analytics/providers/AnalyticsProviderRegistry.h"
#include "analytics/record/StringHarmonization.h"
#include "analytics/zarlytics/GoogleJsonWebToken.h"
#include "analytics/zarlytics/Keys.h"
#include "analytics/zarlytics/PatchLowerSnakeCaseProperties.h"
#include "analytics/zarlytics/ZarlyticsDataCache.h"
#include "analytics/zarlytics/ZarlyticsMessage.h"
#include "analytics/zarlytics/ZarlyticsSettings.h"
#include "engine/core/Application.h"
#include "engine/core/OperationCanceledException.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/Time.h"
#include "engine/reflection/TypeRegistry.h"
#include "foundation/appid/ApplicationIdService.h"
#include "foundation/extensions/ObjectExtension.h"
#include "foundation/logging/ZarLog.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/tasks/TasksExtensions.h"
#include "platform/SocialLocalUser.h"
#include "playerdata/backend/ZarLogin.h"
#include "playerdata/segmentation/ABTestingDataStorage.h"
#include "playerdata/segmentation/GeoLocationService.h"
#include "playerdata/store/DataCacheLocal.h"
#include "playerdata/store/IdentityManager.h"
#include "playerdata/store/UserId.h"

namespace Zarvex::Zarlytics {
namespace {

using Analytics::AnalyticsParameters;
using Engine::OrderedJson;
using Logging::ZarLog;

// NotReachable leaves the switch by break and shares the final return with a value outside the
// enumeration, so the result is never null.
const char* ReachabilityName(Engine::SystemInfo::NetworkReachability reachability) {
    switch (reachability) {
        case Engine::SystemInfo::NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case Engine::SystemInfo::NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
        case Engine::SystemInfo::NetworkReachability::NotReachable:
            break;
    }
    return "NotReachable";
}

bool Reachable() {
    return Engine::SystemInfo::InternetReachability() !=
           Engine::SystemInfo::NetworkReachability::NotReachable;
}

const char* InstallModeName(Engine::SystemInfo::InstallMode mode) {
    using M = Engine::SystemInfo::InstallMode;
    switch (mode) {
        case M::Store:
            return "Store";
        case M::DeveloperBuild:
            return "DeveloperBuild";
        case M::Adhoc:
            return "Adhoc";
        case M::Enterprise:
            return "Enterprise";
        case M::Editor:
            return "Editor";
        case M::Unknown:
            break;
    }
    return "Unknown";
}

// Converts to UTC before formatting, because the text ends in a literal Z. A session begun at
// 01:30 in a UTC+2 zone is written as 23:30:00Z of the day before.
std::string SessionDateText(const Dates::DateTime& start) {
    Dates::DateTime utc = start.ToUniversalTime();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.Year(), utc.Month(), utc.Day(),
                  utc.Hour(), utc.Minute(), utc.Second());
    return text;
}

}  // namespace

// Plain pointers to services that this struct does not own or delete. CacheAndCheckDependencies
// hands it to _services only when all of them were found, so a null _services is the sign that the
// client is not connected, before PostInitAsync or after Reset.
struct ZarlyticsClient::Collaborators {
    DataCacheNS::DataCacheLocal* dataCache = nullptr;
    Analytics::SessionUtilities* session = nullptr;
    ApplicationId::ApplicationIdService* applicationId = nullptr;
    IDFA::IdfaManager* idfaManager = nullptr;
    Identity::IdentityManager* identity = nullptr;
    GeoLocation::GeoLocationService* geoLocation = nullptr;
    Abtesting::ABTestingDataStorage* abStorage = nullptr;
    Login::ZarLogin* zarLogin = nullptr;
};

void ZarlyticsClient::Install() {
    Analytics::AnalyticsProviderRegistry::Register<ZarlyticsConfig, ZarlyticsClient>(
        ZarlyticsConfig::CONFIG_TYPE, {CLASS_NAME});
}

void ZarlyticsClient::RegisterType(Engine::TypeRegistry& registry) {
    ZarlyticsSettings::RegisterType(registry);
    ZarlyticsDataCache::RegisterType(registry);
    Install();
}

// The hub makes its providers once per run of the program: the token component starts afresh.
ZarlyticsClient::ZarlyticsClient() {
    GoogleJsonWebToken::Reset();
}

// The focus listener, the token loop and the batcher all hold callbacks that capture this client,
// so they are taken down here, before the members those callbacks use are destroyed.
ZarlyticsClient::~ZarlyticsClient() {
    if (_focusRegistration) Engine::Application::RemoveListener(static_cast<int>(_focusRegistration));
    _fetchTokenBackOff.reset();
    _eventBatchManager.reset();
    _basicApiClient.CancelPendingRequests();
    // The token component's web client goes with the client that used it.
    GoogleJsonWebToken::Reset();
}

// For work the caller does not wait for: the task goes to the shared exception handler, since
// nobody awaits it to see a failure.
void ZarlyticsClient::StartInBackground(Engine::Task<> task) {
    Tasks::TasksExtensions::HandleBackgroundException(task);
}

// ---- set-up ----

void ZarlyticsClient::Setup() {
    TokenSetup();
    auto config = Config();
    // A default configuration stands in when none is set. Both config and defaults must outlive c,
    // which refers to one of them.
    const ZarlyticsConfig defaults;
    const ZarlyticsConfig& c = config ? *config : defaults;
    try {
        std::weak_ptr<int> alive = _alive;
        _eventBatchManager = std::make_unique<Batching::BatchManager<Message>>(
            [this, alive](EventBatch& batch) -> Engine::Task<BATCH_RESPONSE> {
                // The batcher gets an answer without this client being touched once _alive has
                // gone.
                if (alive.expired()) return Engine::Tasks::FromResult(BATCH_RESPONSE::STOP_PROCESSING_QUEUE);
                return ProcessEventsBatch(batch);
            },
            Batching::BatchOptions::WithSizeAndTimeLimit(c.batchingIntervalInSec, 60,
                                                         Name() + "EventsBatches", c.maxBatchesToKeep,
                                                         c.batchesToDeleteAtLimit),
            LogEmitterId());
    } catch (const std::exception& failure) {
        // Without a batcher the base Setup is not reached, and CompleteSendingEvent drops events
        // because _eventBatchManager is null. The token loop started above keeps running.
        ZarLog::Error(LogEmitterId(), std::string("The event batcher cannot start: ") + failure.what());
        return;
    }
    AnalyticsProviderOf::Setup();
}

// Returns at once; the waiting for services goes on in PostInitAsync under the cancellation token
// of the current Init.
void ZarlyticsClient::PostInit() {
    StartInBackground(PostInitAsync(GetInitCancellationToken()));
}

Engine::Task<> ZarlyticsClient::PostInitAsync(Engine::CancellationToken token) {
    std::weak_ptr<int> alive = _alive;
    auto* registry = Services::ServicesManager::Instance();
    if (!registry) co_return;
    // Every collaborator has had its start before it is looked at: one still starting would
    // count as missing for the rest of the run.
    try {
        co_await registry->WaitForService<Identity::UserId>(token);
        co_await registry->WaitForService<IDFA::IdfaManager>(token);
        co_await registry->WaitForService<DataCacheNS::DataCacheLocal>(token);
        co_await registry->WaitForService<Analytics::SessionUtilities>(token);
        co_await registry->WaitForService<ApplicationId::ApplicationIdService>(token);
        co_await registry->WaitForService<Identity::IdentityManager>(token);
        co_await registry->WaitForService<GeoLocation::GeoLocationService>(token);
        co_await registry->WaitForService<Abtesting::ABTestingDataStorage>(token);
        co_await registry->WaitForService<Login::ZarLogin>(token);
    } catch (const Engine::OperationCanceledException&) {
        co_return;  // a newer Init goes on instead
    }
    // The waits above may have outlasted the client or this Init, so both are checked before a
    // member is used.
    if (alive.expired() || token.IsCancellationRequested()) co_return;
    if (!CacheAndCheckDependencies()) co_return;
    auto& s = *_services;
    // Needed before BuildPendingUserProperties, which reads the idfa and the install fields from
    // this object.
    _zarlyticsDataCache =
        ZarlyticsDataCache::GetDataCache(*s.dataCache, *s.applicationId, s.idfaManager->GetIdfa());
    auto stored = s.dataCache->GetDictionary<std::map<std::string, std::string>>(Keys::USER_PROPS_KEY);
    // Replaces the whole map, with an empty one when nothing is stored. The rename must follow the
    // load and come before the payload is built, or the first body would carry the old names.
    _userProps = stored ? *stored : std::map<std::string, std::string>();
    PatchLowerSnakeCaseProperties::Patch(_userProps, *s.dataCache);
    BuildPendingUserProperties();
    // A repeated Init would otherwise leave two listeners, and each focus change would be handled
    // twice.
    if (_focusRegistration) Engine::Application::RemoveListener(static_cast<int>(_focusRegistration));
    _focusRegistration =
        static_cast<std::uint64_t>(Engine::Application::AddFocusListener([this, alive](bool focus) {
            if (!alive.expired()) OnAppFocusChanged(focus);
        }));
    // Opened only now that the services and the stored properties are in place: a property handled
    // before the load would be lost when _userProps is replaced.
    OpenQueue();
    StartInBackground(SendPendingUserProp());
}

// Fills a fresh set of pointers and installs it only when it is complete. On the first missing
// service it logs the name and returns false, leaving _services as it was.
bool ZarlyticsClient::CacheAndCheckDependencies() {
    auto* registry = Services::ServicesManager::Instance();
    auto collaborators = std::make_unique<Collaborators>();
    auto missing = [&](const char* service) {
        ZarLog::Error(LogEmitterId(),
                      "Failed to initialize provider '" + Name() + "'. " + service + " service is null!'");
        return false;
    };
    // Demands that the service has started successfully; a service that is registered but failed
    // leaves the slot null and counts as missing.
    auto succeeded = [&]<class T>(T*& slot) {
        if (registry && registry->GetServiceStatus<T>() == Services::ServiceStatus::SUCCESS)
            slot = registry->GetService<T>(true);
        return slot != nullptr;
    };
    // Demands only that the service exists, whatever its status. Geolocation and login are looked
    // up this way, so their data may still be absent, and the payload code checks for that.
    auto any = [&]<class T>(T*& slot) {
        slot = registry ? registry->GetService<T>(true) : nullptr;
        return slot != nullptr;
    };
    auto& c = *collaborators;
    if (!succeeded(c.idfaManager)) return missing("IdfaManager");
    if (!succeeded(c.dataCache)) return missing("DataCacheLocal");
    if (!succeeded(c.session)) return missing("SessionUtilities");
    if (!succeeded(c.applicationId)) return missing("ApplicationIdService");
    if (!succeeded(c.identity)) return missing("IdentityManager");
    if (!any(c.geoLocation)) return missing("GeoLocationService");
    if (!succeeded(c.abStorage)) return missing("ABTestingDataStorage");
    if (!any(c.zarLogin)) return missing("ZarLogin");
    _services = std::move(collaborators);
    return true;
}

// Dropping _services makes ProcessEventsBatch stop the queue, so recorded events stay in their
// batches until a later PostInitAsync finds the services again. The user properties in memory are
// kept.
void ZarlyticsClient::Reset() {
    _services.reset();
    if (_focusRegistration) Engine::Application::RemoveListener(static_cast<int>(_focusRegistration));
    _focusRegistration = 0;
    LockQueue();
}

// ---- token ----

void ZarlyticsClient::TokenSetup() {
    // The attempt limit is the largest int, so in practice the loop goes on until a token arrives.
    // The callback captures this client, which is why the destructor resets the loop.
    _fetchTokenBackOff = std::make_unique<BackOff::ExponentialBackOffAsync>(
        [this](const std::string&, int) { return RetrieveToken(); }, TOKEN_RETRY_SECONDS, TOKEN_RETRY_SECONDS,
        1.0f, TOKEN_ATTEMPT_TIMEOUT_MS, std::numeric_limits<int>::max());
    // Set before the loop starts, so that an IsTokenValid call in the meantime does not start it a
    // second time.
    _retrievingToken = true;
    // The loop is passed as a parameter and not captured: a coroutine copies its parameters into
    // its frame, whereas captures live in the lambda object, which is destroyed at the end of this
    // statement.
    StartInBackground([](BackOff::ExponentialBackOffAsync* loop) -> Engine::Task<> {
        co_await loop->Start();
    }(_fetchTokenBackOff.get()));
}

// One attempt of the back-off loop. An empty token asks for another attempt and leaves
// _retrievingToken true, because the loop is still at work; only a real token clears the flag.
Engine::Task<BackOff::AsyncResult> ZarlyticsClient::RetrieveToken() {
    std::weak_ptr<int> alive = _alive;
    _retrievingToken = true;
    TokenMetaData result = co_await GoogleJsonWebToken::GetAccessToken();
    // With the client gone there is nowhere to keep the token, so the loop is told not to try
    // again.
    if (alive.expired()) co_return BackOff::AsyncResult::FAILED_DEFINITE;
    // A late attempt without a token must not wipe one fetched since.
    if (result.AccessToken.empty()) co_return BackOff::AsyncResult::FAILED_RETRYABLE;
    _tokenMetaData = std::move(result);
    _retrievingToken = false;
    co_return BackOff::AsyncResult::SUCCEEDED;
}

// Never waits for a token. With 60 s left the token still counts as valid, with 59 s it does not;
// the caller then gets false and has to come back later, while the fetch runs in the background.
bool ZarlyticsClient::IsTokenValid() {
    if (!_tokenMetaData.NeedsRefresh()) return true;
    if (!_retrievingToken && _fetchTokenBackOff) {
        _retrievingToken = true;
        StartInBackground([](BackOff::ExponentialBackOffAsync* loop) -> Engine::Task<> {
            co_await loop->Start();
        }(_fetchTokenBackOff.get()));
    }
    return false;
}

// ---- records ----

void ZarlyticsClient::BridgeProcessor(Analytics::AnalyticsObject::Item record) {
    switch (record->Type) {
        case Analytics::AnalyticsItemType::TRANSACTION:
            CompleteSendingTransaction(*record);
            break;
        case Analytics::AnalyticsItemType::USER_PROPERTY:
            CompleteSendingProperty(*record);
            break;
        case Analytics::AnalyticsItemType::EVENT:
            CompleteSendingEvent(record->Key, record->EventValue, record->Parameters);
            break;
        default:
            break;
    }
    // Runs for unknown record types too. The handlers copy what they need before they return, so
    // the record can go back to the pool here and must not be used afterwards.
    Analytics::AnalyticsObject::POOL().ReturnOne(std::move(record));
}

void ZarlyticsClient::CompleteSendingEvent(const std::string& name, float value,
                                           const AnalyticsParameters& parameters) {
    if (!_eventBatchManager) return;
    // A copy, because the parameters belong to the pooled record and are renamed and extended
    // below.
    AnalyticsParameters map = parameters;
    Analytics::StringHarmonization::RenameForbiddenKeysFor(name, map, Keys::EVENT_RESERVED_KEYS, NAME);
    // With false, the client's own values replace caller parameters of the same name.
    UpdateEventPayloadWithMandatoryParameters(map, false);
    AnalyticsParameters kept;
    kept.reserve(map.size() + 2);
    // Values unknown at this moment are left out and not stored as blanks. If no user is known
    // yet, user_id is absent from the message, and ProcessEventsBatch can still add it at sending
    // time.
    for (const auto& [key, entry] : map)
        if (entry.has_value()) kept.Set(key, entry);
    // Set last, so the event's name and value win over parameters with the same keys.
    kept.Set("name", std::string(name));
    kept.Set("value", value);
    _eventBatchManager->AddToBatch(ZarlyticsMessage::ToNode(GenerateMessageAttributesFromDictionary(kept)));
}

// Rounding matters because binary fractions fall short: 19.99 * 100 is slightly below 1999, and a
// plain cast would give 1998. NaN and infinity give 0. The limits are tested before the cast,
// since converting a double outside the 32-bit range is undefined behaviour.
std::int32_t ZarlyticsClient::ToCents(double amount) {
    if (!std::isfinite(amount)) return 0;
    double cents = std::round(amount * 100.0);
    if (cents >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (cents <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(cents);
}

void ZarlyticsClient::CompleteSendingTransaction(const Analytics::AnalyticsObject& record) {
    AnalyticsParameters parameters = record.Parameters;
    // Only these two amounts are turned into cents, for example 4.99 into 499 and the integer 5
    // into 500. An amount that is absent is skipped.
    for (const char* key : {"unit_price", "iap_total"}) {
        std::any* amount = parameters.Find(key);
        if (!amount) continue;
        std::optional<double> value;
        // any_cast matches the exact stored type and does not convert, so each numeric type is
        // tried in turn. An amount of another type, such as a string, stays as it is.
        if (auto* d = std::any_cast<double>(amount))
            value = *d;
        else if (auto* f = std::any_cast<float>(amount))
            value = *f;
        else if (auto* i = std::any_cast<std::int32_t>(amount))
            value = *i;
        else if (auto* l = std::any_cast<std::int64_t>(amount))
            value = static_cast<double>(*l);
        if (value) *amount = ToCents(*value);
    }
    // A purchase travels as an ordinary event with value 0, its amounts being in the parameters.
    // The flush comes after the event is in the batch, so that it can be part of that pass.
    CompleteSendingEvent("succeed_purchase", 0, parameters);
    StartInBackground(FlushEvents());
}

Engine::Task<> ZarlyticsClient::FlushEvents() {
    if (!_eventBatchManager) return Engine::Tasks::CompletedTask();
    return _eventBatchManager->Flush();
}

// Rebuilds two parallel lists in which the same position means the same test: tests a and b with
// groups x and y give "a|b" and "x|y". Without _services both stay empty.
void ZarlyticsClient::SetupAbTestData() {
    _liveTestNames.clear();
    _liveGroupNames.clear();
    if (!_services || !_services->abStorage) return;
    bool first = true;
    for (const auto& test : _services->abStorage->GetAllLiveAbTests()) {
        if (!test) continue;
        // A flag and not a test for empty text: if the first name were empty, the separator would
        // still be written and the two lists would keep matching positions.
        if (!first) {
            _liveTestNames += '|';
            _liveGroupNames += '|';
        }
        first = false;
        _liveTestNames += test->testName;
        _liveGroupNames += test->groupName;
    }
}

void ZarlyticsClient::UpdateEventPayloadWithMandatoryParameters(AnalyticsParameters& map,
                                                                bool keepExistingKeys) {
    // Called in two modes. At recording time the current value overwrites the key; at sending time
    // an existing key is kept and only a gap is filled, so an event sent in a later session keeps
    // the session_id it was recorded with.
    auto set = [&](std::string_view key, std::any value) {
        if (keepExistingKeys)
            map.TryAdd(key, std::move(value));
        else
            map.Set(key, std::move(value));
    };
    // Written in both modes, as are the two A/B test lists below.
    map.Set("platform", std::string("android"));
    const Collaborators* s = _services.get();
    auto* app = s ? s->applicationId : nullptr;
    set("app_slug", app ? std::any(app->AppSlug()) : std::any());
    set("entity_id", app ? std::any(app->EntityId()) : std::any());
    std::optional<std::string> userId = s && s->identity ? s->identity->UserId() : std::nullopt;
    set("user_id", userId ? std::any(*userId) : std::any());
    set("idfa", _zarlyticsDataCache ? std::any(_zarlyticsDataCache->idfa) : std::any());
    set("zarvex_device_id", s && s->identity ? std::any(s->identity->DeviceIdentifier()) : std::any());
    set("session_id", s && s->session ? std::any(s->session->SessionId()) : std::any());
    set("session_number", s && s->session ? std::any(s->session->SessionNumber()) : std::any());
    set("app_version", app ? std::any(app->Version()) : std::any());
    set("app_build", app ? std::any(app->BuildNumber()) : std::any());
    set("internet_status", std::string(ReachabilityName(Engine::SystemInfo::InternetReachability())));
    set("analytics_center_version", std::string(Analytics::AnalyticsCenterVersion::Version));
    set("zarlytics_version", std::string(ZarlyticsProviderVersion::Version));
    set("ads_manager_version", std::string(Keys::ADS_MANAGER_VERSION));
    SetupAbTestData();
    map.Set("ab_test_name", _liveTestNames);
    map.Set("ab_group_name", _liveGroupNames);
    set("zarlogin_auth_id", s && s->zarLogin ? std::any(s->zarLogin->GetAuthID()) : std::any());
}

// Every value becomes text, and one without text or with empty text is skipped. Cut shortens the
// text in place and reports whether it did; if the values of a and b were shortened, the extra
// attribute reads "a;b".
OrderedJson ZarlyticsClient::GenerateMessageAttributesFromDictionary(const AnalyticsParameters& map) {
    OrderedJson attributes = OrderedJson::object();
    std::string trimmed;
    for (const auto& [key, value] : map) {
        auto text = Extensions::ObjectExtension::ToStringInvariantCulture(value);
        if (!text || text->empty()) continue;
        if (ZarlyticsMessage::Cut(*text, MAX_ATTRIBUTE_CHARACTERS, MAX_ATTRIBUTE_BYTES)) {
            if (!trimmed.empty()) trimmed += ';';
            trimmed += key;
        }
        attributes[key] = std::move(*text);
    }
    if (!trimmed.empty()) attributes[Keys::TRIMMED_ATTRIBUTES] = trimmed;
    OrderedJson message = OrderedJson::object();
    message["attributes"] = std::move(attributes);
    return message;
}

// ---- publishing ----

Engine::Task<Batching::BATCH_RESPONSE> ZarlyticsClient::ProcessEventsBatch(EventBatch& batch) {
    // Before PostInit has found its collaborators, or after Reset, the messages cannot be
    // completed: the batches wait.
    if (!_services) co_return BATCH_RESPONSE::STOP_PROCESSING_QUEUE;
    // An empty batch would post a body without messages for ever.
    if (batch.Count() == 0) co_return BATCH_RESPONSE::REMOVE;
    // Works on copies of the stored messages, so what is added here goes into the posted body and
    // is worked out again on the next attempt.
    OrderedJson messages = OrderedJson::array();
    bool missingUserId = false;
    for (const Message& stored : batch.Items()) {
        OrderedJson message = ZarlyticsMessage::FromNode(stored);
        // A stored message that is not an object, or lacks an attributes object, is given an empty
        // one. It is still sent with the mandatory attributes, and the accesses below do not throw
        // on a wrong JSON type.
        if (!message.is_object()) message = OrderedJson::object();
        OrderedJson& attributes = message["attributes"];
        if (!attributes.is_object()) attributes = OrderedJson::object();
        AnalyticsParameters map;
        for (auto& [key, value] : attributes.items())
            map.Set(key, value.is_string() ? value.get<std::string>() : value.dump());
        // With true, the recorded values stay and only missing ones are filled in, such as a
        // user_id that was not known when the event was recorded.
        UpdateEventPayloadWithMandatoryParameters(map, true);
        for (const auto& [key, value] : map)
            if (auto text = Extensions::ObjectExtension::ToStringInvariantCulture(value))
                attributes[key] = *text;
        // One message without a user id holds back the whole batch: nothing is posted and the
        // batch is retried, by which time the id may be known.
        auto userId = attributes.find(Keys::USER_ID);
        if (userId == attributes.end() || !userId->is_string() || userId->get<std::string>().empty())
            missingUserId = true;
        // Written after the merge, so the id and the attempt count are those of the current batch
        // and replace stored attributes of the same names.
        attributes[Keys::BATCH_ID] = batch.ID();
        attributes[Keys::BATCH_RETRIES] = std::to_string(batch.Attempts());
        messages.push_back(std::move(message));
    }
    if (missingUserId) co_return BATCH_RESPONSE::RETRY;
    OrderedJson body = OrderedJson::object();
    body["messages"] = std::move(messages);
    std::weak_ptr<int> alive = _alive;
    BATCH_RESPONSE response =
        co_await PushMessage(ZarlyticsMessage::Dump(body), ZarlyticsSettings::Current().PublishEventUrl());
    if (alive.expired()) co_return response;
    // A successful post shows that token and network work, so user properties left over from an
    // earlier failure are tried again now.
    if (response == BATCH_RESPONSE::REMOVE && HasPendingUserProperties())
        StartInBackground(SendPendingUserProp());
    co_return response;
}

Engine::Task<Batching::BATCH_RESPONSE> ZarlyticsClient::PushMessage(std::string body, std::string address) {
    // The token is tested first on purpose of order: even while offline, an outdated token then
    // gets its fetch started.
    if (!IsTokenValid() || !Reachable()) co_return BATCH_RESPONSE::STOP_PROCESSING_QUEUE;
    if (!ZarlyticsSettings::IsAllowedAddress(address)) {
        ZarLog::Error(LogEmitterId(), "The Pub/Sub address must use https: nothing is published.");
        co_return BATCH_RESPONSE::STOP_PROCESSING_QUEUE;
    }
    std::weak_ptr<int> alive = _alive;
    // The check above leaves the token at least 60 s at this point, and there is no wait between
    // the check and this use.
    auto headers = _basicApiClient.GetRequestHeader();
    headers->Set("Authorization", "Bearer " + _tokenMetaData.AccessToken);
    // The request gets only a view of the body. The text is a by-value parameter and lives in this
    // coroutine's frame, so it stays in place until the request ends.
    auto request = co_await _basicApiClient.SendPostRequest(std::move(address), std::string_view(body),
                                                            std::move(headers));
    if (alive.expired()) co_return BATCH_RESPONSE::STOP_PROCESSING_QUEUE;
    // Result, code and error text are copied out before DisposeRequest, as the request is not to
    // be used after it.
    const Engine::HttpResult result = request->Result();
    const long code = request->Response().StatusCode();
    const std::string error = request->Error();
    _basicApiClient.DisposeRequest(request);
    if (result == Engine::HttpResult::Success) co_return BATCH_RESPONSE::REMOVE;
    ZarLog::Error(LogEmitterId(), std::string("Failed to send message to Pub/Sub. [") +
                                      Engine::ToString(result) + "][" + std::to_string(code) + "] " + error);
    if (code == 401) {
        // The token was refused: a new one is fetched, and the batches wait for it.
        _tokenMetaData = TokenMetaData{};
        // Called for its side effect: the token was just emptied, so this starts a fetch unless
        // one is running.
        IsTokenValid();
        co_return BATCH_RESPONSE::STOP_PROCESSING_QUEUE;
    }
    co_return BATCH_RESPONSE::RETRY;
}

// ---- user properties ----

bool ZarlyticsClient::HasPendingUserProperties() {
    std::lock_guard<std::mutex> guard(_lockUserProp);
    return _pendingUserProperties.has_value();
}

void ZarlyticsClient::CompleteSendingProperty(const Analytics::AnalyticsObject& record) {
    // A property without a name or a value is ignored; it does not delete one stored earlier.
    if (record.Key.empty() || !record.PropertyValue.has_value()) return;
    std::string name = record.Key;
    // The payload writes these properties over its own fields, so a reserved name is moved out of
    // the way: a reserved "x" is kept as "custom_x".
    for (std::string_view reserved : Keys::USER_PROP_RESERVED_KEYS)
        if (name == reserved) {
            name = "custom_" + name;
            break;
        }
    auto text = Extensions::ObjectExtension::ToStringInvariantCulture(record.PropertyValue);
    if (!text) return;
    auto found = _userProps.find(name);
    // An unchanged value ends here, which avoids a cache write and a publish each time the same
    // property is set again.
    if (found != _userProps.end() && found->second == *text) return;
    // The map is updated first because both the stored copy and the new body are made from it.
    _userProps[name] = *text;
    StoreUserProps();
    BuildPendingUserProperties();
    StartInBackground(SendPendingUserProp());
}

void ZarlyticsClient::StoreUserProps() {
    // The cache receives its own copy of the map, so later changes to _userProps reach it only
    // through another call.
    if (_services && _services->dataCache)
        _services->dataCache->SetDictionary(Keys::USER_PROPS_KEY,
                                            std::make_shared<std::map<std::string, std::string>>(_userProps));
}

// Builds a full snapshot and not just the changed property, so a newer body can take the place of
// an unsent older one.
AnalyticsParameters ZarlyticsClient::GenerateUserPropPayload() {
    AnalyticsParameters map;
    const Collaborators* s = _services.get();
    auto* app = s ? s->applicationId : nullptr;
    std::optional<std::string> userId = s && s->identity ? s->identity->UserId() : std::nullopt;
    map.Set("user_id", userId ? std::any(*userId) : std::any());
    map.Set("app_slug", app ? std::any(app->AppSlug()) : std::any());
    map.Set("entity_id", app ? std::any(app->EntityId()) : std::any());
    map.Set("platform", std::string("android"));
    map.Set("idfa", _zarlyticsDataCache ? std::any(_zarlyticsDataCache->idfa) : std::any());
    auto geo = s && s->geoLocation ? s->geoLocation->GeoLocationData() : nullptr;
    map.Set("country", geo ? std::any(geo->CountryName()) : std::any());
    map.Set("country_code", geo ? std::any(geo->CountryCode()) : std::any());
    map.Set("continent", geo ? std::any(geo->ContinentName()) : std::any());
    map.Set("region", geo ? std::any(geo->Region()) : std::any());
    map.Set("city", geo ? std::any(geo->City()) : std::any());
    map.Set("nb_sessions", s && s->session ? std::any(s->session->SessionNumber()) : std::any());
    map.Set("total_play_time", s && s->session ? std::any(s->session->GetTotalPlayTime()) : std::any());
    map.Set("last_session_date",
            s && s->session ? std::any(SessionDateText(s->session->SessionStartDate())) : std::any());
    map.Set("install_date", _zarlyticsDataCache ? std::any(_zarlyticsDataCache->installDate) : std::any());
    map.Set("install_version",
            _zarlyticsDataCache ? std::any(_zarlyticsDataCache->installVersion) : std::any());
    map.Set("install_build", _zarlyticsDataCache ? std::any(_zarlyticsDataCache->installBuild) : std::any());
    map.Set("app_version", app ? std::any(app->Version()) : std::any());
    map.Set("client_ts", std::any(static_cast<std::int64_t>(Engine::Time::UtcNowUnixMilliseconds())));
    map.Set("device_model", Engine::SystemInfo::DeviceModel());
    map.Set("os_version", Engine::SystemInfo::OperatingSystem());
    map.Set("analytics_center_version", std::string(Analytics::AnalyticsCenterVersion::Version));
    map.Set("zarlytics_version", std::string(ZarlyticsProviderVersion::Version));
    map.Set("ads_manager_version", std::string(Keys::ADS_MANAGER_VERSION));
    map.Set("install_mode", std::string(InstallModeName(Engine::SystemInfo::GetInstallMode())));
    auto installer = Engine::SystemInfo::InstallerName();
    map.Set("installer_name", installer ? std::any(*installer) : std::any());
    map.Set("zarlogin_auth_id", s && s->zarLogin ? std::any(s->zarLogin->GetAuthID()) : std::any());
    // The native login id is added only for a third-party login whose user and native user are
    // both present.
    const auto* user = s && s->zarLogin && s->zarLogin->IsLoggedThirdParty() ? s->zarLogin->User() : nullptr;
    if (user && user->nativeSocialUser) map.Set("zarlogin_native_login_id", user->nativeSocialUser->id());
    AnalyticsParameters kept;
    for (const auto& [key, value] : map)
        if (value.has_value()) kept.Set(key, value);
    // Added after the client's own fields, so a user property replaces a field with the same key.
    for (const auto& [key, value] : _userProps) kept.Set(key, value);
    return kept;
}

void ZarlyticsClient::BuildPendingUserProperties() {
    OrderedJson body = OrderedJson::object();
    body["messages"] = GenerateMessageAttributesFromDictionary(GenerateUserPropPayload());
    // The text is finished before the lock is taken, which keeps the locked part down to one move.
    // An unsent older body is overwritten.
    std::string text = ZarlyticsMessage::Dump(body);
    std::lock_guard<std::mutex> guard(_lockUserProp);
    _pendingUserProperties = std::move(text);
}

Engine::Task<> ZarlyticsClient::SendPendingUserProp() {
    std::optional<std::string> body;
    {
        std::lock_guard<std::mutex> guard(_lockUserProp);
        // Taking the body out under the lock means that a second call made during the post finds
        // nothing and returns, so the same body is not sent twice at once.
        body = std::move(_pendingUserProperties);
        // Moving from an optional leaves it engaged with a moved-from string, so it must be reset
        // to count as empty.
        _pendingUserProperties.reset();
    }
    if (!body) co_return;
    std::weak_ptr<int> alive = _alive;
    BATCH_RESPONSE response = co_await PushMessage(*body, ZarlyticsSettings::Current().PublishUserPropUrl());
    if (alive.expired() || response == BATCH_RESPONSE::REMOVE) co_return;
    // Locked again only after the wait, so the mutex is not held while the request runs. The
    // failed body goes back only if no newer one was built meanwhile, since the newer one must
    // win.
    std::lock_guard<std::mutex> guard(_lockUserProp);
    if (!_pendingUserProperties) _pendingUserProperties = std::move(body);
}

void ZarlyticsClient::OnAppFocusChanged(bool focusIsOn) {
    // Acts on loss of focus only, and only while the data cache is known; after Reset it does
    // nothing.
    if (focusIsOn || !_services || !_services->dataCache) return;
    StoreUserProps();
    if (_zarlyticsDataCache) ZarlyticsDataCache::Store(*_services->dataCache, _zarlyticsDataCache);
}

}  // namespace Zarvex::Zarlytics
