/*
 * Carries events, user properties and transactions from callers to the analytics providers. Work
 * moves to the main thread, where events and transactions wait for focus and then for the
 * services, are normalized and join a queue; user properties join it directly. Init sets up the
 * providers one by one and then unlocks the queue, whose process function offers each record to
 * its named providers and returns it to the pool. The shared state is a lazily created HubState
 * outside the service object, so records can be sent before Init, and it lasts until
 * ClearForNewRun.
 */
#include "analytics/AnalyticsCenter.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <exception>
#include <memory>

#include "analytics/ArcadeGameEvents.h"
#include "analytics/CommonEvents.h"
#include "analytics/SessionUtilities.h"
#include "analytics/providers/AnalyticsProvider.h"
#include "analytics/providers/AnalyticsProviderConfig.h"
#include "analytics/providers/AnalyticsProviderRegistry.h"
#include "analytics/record/EventParametersKeys.h"
#include "analytics/record/StringHarmonization.h"
#include "engine/core/MainThread.h"
#include "engine/core/OperationCanceledException.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/core/Tasks.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/batching/TriggeredQueueManager.h"
#include "foundation/logging/ZarLog.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "foundation/tasks/TasksExtensions.h"
#include "foundation/time/GameTimer.h"
#include "foundation/zarvexer/ZarvexerChecker.h"
#include "playerdata/backend/Uuid.h"
#include "playerdata/consent/ConsentStorage.h"
#include "playerdata/store/DataCacheLocal.h"
#include "playerdata/store/IdentityManager.h"

namespace Zarvex::Analytics {
namespace {

using Logging::ZarLog;
using FOCUS_STATE = Time::GameTimer::FOCUS_STATE;
using ProviderNameList = AnalyticsObject::ProviderNames;

constexpr const char* SERVICES_INITIALIZED_KEY = "AnalyticsCenter.OnServicesInitialized";
constexpr int PROVIDER_SETUP_SPACING_MS = 100;

// State shared by the static methods. The two optional task sources are gates: the services gate
// starts closed and an empty optional means it is open, while the focus source exists only once a
// record has had to wait for focus.
struct HubState {
    std::vector<std::pair<std::string, std::unique_ptr<AnalyticsProvider>>> providersByName;
    std::shared_ptr<AnalyticsProviderConfig> config;
    Batching::TriggeredQueueManager<AnalyticsObject::Item> queueManager{nullptr, true};
    std::vector<AnalyticsCenter::ContextSetter> eventContextSetters;
    FOCUS_STATE lastFocusState = FOCUS_STATE::UNKNOWN;
    std::optional<Engine::TaskCompletionSource<>> waitForFocusTcs;
    std::optional<Engine::TaskCompletionSource<>> waitForServicesManagerInit{std::in_place};
    std::string lastOpenedMenuName;
    StringHarmonization::KeyBuffer parameterKeys;
    int waitingRecords = 0;
};

std::string LowerInvariant(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Works in two passes: it creates the providers of each configured type, then keeps those with a
// name not yet taken. The order of the configured types therefore decides which of two providers
// with the same name stays, and also the order of setup.
void DiscoverProviders(HubState& state) {
    state.config = AnalyticsProviderConfig::Instance();
    if (!state.config || !state.config->configurations) {
        ZarLog::Error(AnalyticsCenter::LOG_EMITTER_ID,
                      "Failed to instantiate providers because no provider configs could be found. Either "
                      "AnalyticsProviderConfig or its configurations field is null");
        return;
    }
    std::vector<std::pair<std::string, std::unique_ptr<AnalyticsProvider>>> created;
    for (const std::string& type : state.config->configurationTypes) {
        const auto* package = AnalyticsProviderRegistry::Find(type);
        // A configured type without a registered package is skipped without a log entry.
        if (!package) continue;
        for (const auto& providerClass : package->providers) {
            // Caught for each provider, so one failing constructor does not keep the others from
            // being created.
            try {
                created.emplace_back(providerClass.className, providerClass.create());
            } catch (const std::exception& failure) {
                ZarLog::Exception(AnalyticsCenter::LOG_EMITTER_ID, failure);
            }
        }
    }
    std::vector<std::string> registeredClasses;  // by position in providersByName
    for (auto& [className, provider] : created) {
        if (!provider) {
            ZarLog::Error(AnalyticsCenter::LOG_EMITTER_ID,
                          "Found a null provider, its instantiation has failed! Provider will be ignored.");
            continue;
        }
        std::string name = provider->Name();
        if (name.empty()) {
            ZarLog::Error(
                AnalyticsCenter::LOG_EMITTER_ID,
                "Found a provider with no name! Provider will be ignored. Provider class name: " + className);
            continue;
        }
        auto first = std::find_if(state.providersByName.begin(), state.providersByName.end(),
                                  [&](const auto& entry) { return entry.first == name; });
        if (first != state.providersByName.end()) {
            ZarLog::Error(
                AnalyticsCenter::LOG_EMITTER_ID,
                "Found a provider with a duplicated name! This second provider will be ignored. Provider "
                "class name: " +
                    className + ", already registered for " +
                    registeredClasses[static_cast<std::size_t>(first - state.providersByName.begin())]);
            continue;
        }
        state.providersByName.emplace_back(std::move(name), std::move(provider));
        // Must grow in step with providersByName, because the duplicate message finds the class
        // name by the same index.
        registeredClasses.push_back(className);
    }
}

// Gives access to the state without creating it, so code that resumes after a new run has begun
// can test whether it is still there.
std::unique_ptr<HubState>& StateSlot() {
    static std::unique_ptr<HubState> state;
    return state;
}

HubState& State() {
    auto& slot = StateSlot();
    if (!slot) {
        // The slot is filled before discovery, so a provider that reaches State() while being
        // constructed gets this instance instead of starting a second discovery.
        slot = std::make_unique<HubState>();
        DiscoverProviders(*slot);
    }
    return *slot;
}

ProviderNameList ResolveProviders(const ProviderNameList* providers) {
    // A null list and an empty one both mean all providers.
    if (providers && !providers->empty()) return *providers;
    return AnalyticsCenter::AllProviderNames();
}

AnalyticsParameters CopyOf(const Ports::IAnalyticsHub::ParamDict* parameters) {
    AnalyticsParameters copy;
    if (parameters) {
        copy.reserve(parameters->size());
        copy.AddAll(*parameters);
    }
    return copy;
}

// Waits for a gate; false when the gate went away (a new run), and the record is then dropped.
Engine::Task<bool> PassGate(Engine::Task<> gate) {
    State().waitingRecords++;
    bool passed = true;
    try {
        co_await gate;
    } catch (const Engine::OperationCanceledException&) {
        passed = false;
    }
    // The state may have been destroyed during the wait, so it is looked up again, and through the
    // slot, since State() would create a new one.
    if (StateSlot()) StateSlot()->waitingRecords--;
    co_return passed;
}

Engine::Task<> FocusGate(bool& passed) {
    passed = true;
    HubState& state = State();
    // Only a known loss of focus holds records back; UNKNOWN, the value before the first focus
    // report, lets them pass.
    if (state.lastFocusState != FOCUS_STATE::OFF) co_return;
    // The first record to wait creates the source and later ones share it, so OnFocusChanged
    // releases them all at once.
    if (!state.waitForFocusTcs) state.waitForFocusTcs.emplace();
    passed = co_await PassGate(state.waitForFocusTcs->GetTask());
}

Engine::Task<> ServicesGate(bool& passed) {
    passed = true;
    HubState& state = State();
    // The gate is open once OnServicesInitialized has emptied the optional.
    if (!state.waitForServicesManagerInit) co_return;
    passed = co_await PassGate(state.waitForServicesManagerInit->GetTask());
}

void NormalizeAndQueue(AnalyticsObject::Item record) {
    AnalyticsCenter::NormalizeEvent(*record);
    State().queueManager.AddToQueue(std::move(record));
}

bool TransactionPayloadIsComplete(const AnalyticsParameters& parameters) {
    for (std::string_view key : EventParametersKeys::TRANSACTION_RESERVED_KEYS)
        if (!parameters.Has(key)) return false;
    return true;
}

// Takes its arguments by value because the coroutine can outlast the caller. After the focus gate
// it holds a pooled record, so every later way out must pass it on, either to the queue or back to
// the pool.
Engine::Task<> EventRoad(std::string eventName, float value, AnalyticsParameters parameters,
                         ProviderNameList providers) {
    bool passed = true;
    co_await FocusGate(passed);
    if (!passed) co_return;
    AnalyticsObject::Item record =
        AnalyticsObject::GetOneAsEvent(eventName, value, std::move(parameters), std::move(providers));
    co_await ServicesGate(passed);
    if (!passed) {
        AnalyticsObject::POOL().ReturnOne(std::move(record));
        co_return;
    }
    NormalizeAndQueue(std::move(record));
}

Engine::Task<> TransactionRoad(AnalyticsParameters parameters, ProviderNameList providers) {
    bool passed = true;
    co_await FocusGate(passed);
    if (!passed) co_return;
    AnalyticsObject::Item record;
    if (TransactionPayloadIsComplete(parameters)) {
        record = AnalyticsObject::GetOneAsTransaction(std::move(parameters), std::move(providers));
    } else {
        // A transaction that lacks a reserved key is still sent, but as a custom purchase event
        // with value 1, and to all providers instead of the caller's list.
        record = AnalyticsObject::GetOneAsEvent(AnalyticsCenter::CUSTOM_PURCHASE_EVENT, 1,
                                                std::move(parameters), AnalyticsCenter::AllProviderNames());
    }
    co_await ServicesGate(passed);
    if (!passed) {
        AnalyticsObject::POOL().ReturnOne(std::move(record));
        co_return;
    }
    NormalizeAndQueue(std::move(record));
}

// The queue's process function. Each named provider gets the record only if it can run on this
// platform and accepts this type of record; the record then goes back to the pool whether or not a
// provider took it.
void BridgeActionProcess(AnalyticsObject::Item record) {
    HubState& state = State();
    auto takes = [&](const AnalyticsProvider& provider) {
        switch (record->Type) {
            case AnalyticsItemType::EVENT:
                return provider.CanSendEvent();
            case AnalyticsItemType::USER_PROPERTY:
                return provider.CanSendProperty();
            case AnalyticsItemType::TRANSACTION:
                return provider.CanSendTransaction();
            default:
                return false;
        }
    };
    if (record->Type != AnalyticsItemType::UNDEFINED) {
        for (const std::string& name : record->Providers) {
            AnalyticsProvider* provider = AnalyticsCenter::GetProvider(name);
            if (!provider) {
                // Only events report an unknown provider; user properties and transactions skip it
                // silently.
                if (record->Type == AnalyticsItemType::EVENT)
                    ZarLog::Error(AnalyticsCenter::LOG_EMITTER_ID,
                                  "Failed to send " + record->ToShortString() + " to non-existing provider " +
                                      name + ".");
                continue;
            }
            (void)state;
            if (provider->CanRunOnPlatform() && takes(*provider)) provider->SendAnalyticsMessage(*record);
        }
    }
    AnalyticsObject::POOL().ReturnOne(std::move(record));
}

// The 32-bit text hash of the id's prefix.
std::int32_t TextHash(std::string_view text) {
    // This is the FNV-1a hash. Unsigned arithmetic is needed because the multiplication is meant
    // to wrap.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return static_cast<std::int32_t>(h);
}

// The 32-bit identity hash of an object: its address, mixed.
std::int32_t IdentityHash(const void* object) {
    auto x = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object));
    // Only the low 32 bits are returned, so the shifts fold the high bits of the address into
    // them.
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(x));
}

std::string RecordId(const AnalyticsObject& record) {
    // Added as unsigned numbers, which wrap on overflow, where signed addition would be undefined.
    std::uint32_t sum = static_cast<std::uint32_t>(TextHash(record.DateTimeString)) +
                        static_cast<std::uint32_t>(IdentityHash(&record.Parameters));
    auto h = static_cast<std::int32_t>(sum);
    // The absolute value wraps as 32-bit arithmetic does: the lowest number stays negative.
    std::int32_t absolute = h == INT32_MIN ? h : (h < 0 ? -h : h);
    // The hash part can repeat between records, for instance when a pooled one is reused within
    // the same date text; the new UUID after the underscore tells them apart.
    return std::to_string(absolute) + "_" + Api::Uuid::NewHex();
}

template <class T>
T* Lookup(Services::ServicesManager* registry) {
    return registry ? registry->GetService<T>() : nullptr;
}

}  // namespace

AnalyticsCenter::~AnalyticsCenter() {
    // The consent service may already be gone: its handler checks _alive instead of being removed.
    if (_initProvidersCancellationTokenSource) _initProvidersCancellationTokenSource->Cancel();
}

std::vector<Services::ServiceType> AnalyticsCenter::GetDependencyClasses() {
    // These are the services Init looks up and cannot do without; a lookup added there needs an
    // entry here.
    return {Services::ServiceType::Of<Identity::IdentityManager>(),
            Services::ServiceType::Of<DataCacheNS::DataCacheLocal>(),
            Services::ServiceType::Of<SessionUtilities>(), Services::ServiceType::Of<GDPR::ConsentStorage>()};
}

Services::ServiceStatus AnalyticsCenter::Init() {
    auto* registry = Services::ServicesManager::Instance();
    auto fail = [](const char* missing) {
        ZarLog::Error(LOG_EMITTER_ID, std::string("Service init failed. ") + missing + " service is null");
        ZarLog::Error(LOG_EMITTER_ID, "Initialization failed, see previous logged errors!");
        return Services::ServiceStatus::FAILURE;
    };
    // The lookups come first, so a missing service ends Init before it subscribes to anything or
    // starts the provider setup.
    if (!(_dataCacheLocal = Lookup<DataCacheNS::DataCacheLocal>(registry))) return fail("DataCacheLocal");
    if (!(_sessionUtilities = Lookup<SessionUtilities>(registry))) return fail("SessionUtilities");
    if (!(_consentStorage = Lookup<GDPR::ConsentStorage>(registry))) return fail("ConsentStorage");
    if (!(_identityManager = Lookup<Identity::IdentityManager>(registry))) return fail("IdentityManager");

    State();
    Services::ServicesManagerEvents::AddOnServicesInitialized(SERVICES_INITIALIZED_KEY,
                                                              &OnServicesInitialized);

    // A repeated Init cancels the earlier setup routine, leaving only the newest one to unlock the
    // queue.
    if (_initProvidersCancellationTokenSource) _initProvidersCancellationTokenSource->Cancel();
    _initProvidersCancellationTokenSource.emplace();
    bool consent = _consentStorage->GetConsent(GDPR::ConsentKeys::ThirdPartyAnalytics);
    Tasks::TasksExtensions::HandleBackgroundException(
        SetupAndInitProvidersThenUnlockQueue(consent, _initProvidersCancellationTokenSource->Token()));

    CommonEvents::Init(_sessionUtilities);
    ArcadeGameEvents::Init(_dataCacheLocal, _sessionUtilities);

    // Dropping the old subscription first keeps a repeated Init from handling each consent change
    // twice.
    if (_consentSubscription) _consentStorage->RemoveOnUserConsentChanged(_consentSubscription);
    // The handler captures `this`, so it first checks the life token in case the service has been
    // destroyed.
    _consentSubscription =
        _consentStorage->AddOnUserConsentChanged([this, alive = std::weak_ptr<int>(_alive)] {
            if (alive.lock()) SetGdprConsent();
        });

    // User properties pass no gate, so these two can enter the queue while the services are still
    // starting.
    SetUserPropertyInternal("is_zarvexer", std::any(IsZarvexer::ZarvexerChecker::IsZarvexer("")));
    SetUserPropertyInternal("zarvex_device_id", std::any(_identityManager->DeviceIdentifier()));
    return Services::ServiceStatus::SUCCESS;
}

Engine::Task<> AnalyticsCenter::SetupAndInitProvidersThenUnlockQueue(bool consent,
                                                                     Engine::CancellationToken token) {
    // Sets up providers in discovery order with a pause after each, so three providers delay the
    // unlock by at least 300 ms. A cancelled run leaves the queue locked.
    HubState& state = State();
    const auto* configs = state.config ? state.config->configurations.get() : nullptr;
    for (auto& [name, provider] : state.providersByName) {
        std::shared_ptr<AnalyticsConfigTemplate> config;
        if (configs) {
            // Configs are matched to providers by name without regard to case; a provider with no
            // match is initialized with a null config.
            std::string wanted = LowerInvariant(provider->Name());
            for (const auto& candidate : *configs) {
                if (candidate && LowerInvariant(candidate->Name()) == wanted) {
                    config = candidate;
                    break;
                }
            }
        }
        // Consent is set before Init, so the provider already knows the user's choice when it
        // starts.
        provider->SetUserConsent(consent);
        provider->Init(config);
        try {
            co_await Engine::Tasks::Delay(PROVIDER_SETUP_SPACING_MS, token);
        } catch (const Engine::OperationCanceledException&) {
            co_return;  // the next Init's routine unlocks instead
        }
        // ClearForNewRun may have destroyed the state during the delay, which would leave `state`
        // and the loop's iterators dangling.
        if (!StateSlot() || StateSlot().get() != &state) co_return;
    }
    // The queue was created without a process function, so it must get one before it is unlocked.
    state.queueManager.SetProcessItemFunction(&BridgeActionProcess);
    state.queueManager.TryUnlockQueue();
}

void AnalyticsCenter::ResetService() {
    if (_consentSubscription && _consentStorage)
        _consentStorage->RemoveOnUserConsentChanged(_consentSubscription);
    _consentSubscription = 0;
    HubState& state = State();
    // Locked before anything is sent, so records that reach the queue from here on stay there
    // until the next Init has set up the providers again.
    state.queueManager.ReLockQueue();
    SendEventInternal("services manager reset", 1, AnalyticsParameters{});
    CommonEvents::Reset();
    ArcadeGameEvents::Reset();
    if (_initProvidersCancellationTokenSource) {
        _initProvidersCancellationTokenSource->Cancel();
        _initProvidersCancellationTokenSource.reset();
    }
    for (auto& [name, provider] : state.providersByName) provider->Reset();
    // Context setters do not survive a reset and must be added again afterwards.
    state.eventContextSetters.clear();
    state.lastOpenedMenuName.clear();
    // Closes the services gate for the next start. A source that still exists is kept, because
    // records may be waiting on it.
    if (!state.waitForServicesManagerInit) state.waitForServicesManagerInit.emplace();
}

void AnalyticsCenter::SendEvent(std::string_view eventName, float value, const ParamDict* parameters,
                                const ProviderNames* providers) {
    SendEventInternal(eventName, value, parameters, providers);
}

void AnalyticsCenter::SetUserProperty(std::string_view propertyName, std::any value,
                                      const ProviderNames* providers) {
    SetUserPropertyInternal(propertyName, std::move(value), providers);
}

void AnalyticsCenter::SendTransaction(const ParamDict* parameters, const ProviderNames* providers) {
    SendTransactionInternal(CopyOf(parameters), providers);
}

void AnalyticsCenter::SendEventInternal(std::string_view eventName, float value, const ParamDict* parameters,
                                        const ProviderNames* providers) {
    SendEventInternal(eventName, value, CopyOf(parameters), providers);
}

void AnalyticsCenter::SendEventInternal(std::string_view eventName, float value,
                                        AnalyticsParameters parameters, const ProviderNames* providers) {
    // Everything but the copy happens on the main thread, where the store and the counters live.
    if (!Engine::IsMainThread()) {
        // The caller's list may be gone by the time the posted call runs, so it is copied. The
        // optional keeps a missing list distinct from an empty one.
        std::optional<ProviderNameList> names;
        if (providers) names = *providers;
        Engine::PostToMainThread([name = std::string(eventName), value, parameters = std::move(parameters),
                                  names = std::move(names)]() mutable {
            // On the main thread the same method runs again and this time goes on to EventRoad.
            SendEventInternal(name, value, std::move(parameters), names ? &*names : nullptr);
        });
        return;
    }
    Tasks::TasksExtensions::HandleBackgroundException(
        EventRoad(std::string(eventName), value, std::move(parameters), ResolveProviders(providers)));
}

void AnalyticsCenter::SetUserPropertyInternal(std::string_view propertyName, std::any value,
                                              const ProviderNames* providers) {
    if (!Engine::IsMainThread()) {
        std::optional<ProviderNameList> names;
        if (providers) names = *providers;
        Engine::PostToMainThread(
            [name = std::string(propertyName), value = std::move(value), names = std::move(names)]() mutable {
                SetUserPropertyInternal(name, std::move(value), names ? &*names : nullptr);
            });
        return;
    }
    // The name is put into snake case here because user properties bypass NormalizeEvent.
    State().queueManager.AddToQueue(AnalyticsObject::GetOneAsUserProperty(
        StringHarmonization::ToLowerSnakeCase(propertyName), std::move(value), ResolveProviders(providers)));
}

void AnalyticsCenter::SendTransactionInternal(AnalyticsParameters parameters,
                                              const ProviderNames* providers) {
    if (!Engine::IsMainThread()) {
        std::optional<ProviderNameList> names;
        if (providers) names = *providers;
        Engine::PostToMainThread([parameters = std::move(parameters), names = std::move(names)]() mutable {
            SendTransactionInternal(std::move(parameters), names ? &*names : nullptr);
        });
        return;
    }
    Tasks::TasksExtensions::HandleBackgroundException(
        TransactionRoad(std::move(parameters), ResolveProviders(providers)));
}

void AnalyticsCenter::AddEventContextSetter(ContextSetter callback) {
    // An empty callback is dropped here, since calling an empty std::function throws.
    if (callback) State().eventContextSetters.push_back(std::move(callback));
}

std::vector<std::string> AnalyticsCenter::AllProviderNames() {
    std::vector<std::string> names;
    for (const auto& entry : State().providersByName) names.push_back(entry.first);
    return names;
}

// The pointer stays owned by the hub state and becomes invalid with ClearForNewRun.
AnalyticsProvider* AnalyticsCenter::GetProvider(std::string_view name) {
    for (const auto& entry : State().providersByName)
        if (entry.first == name) return entry.second.get();
    return nullptr;
}

std::size_t AnalyticsCenter::QueuedCount() {
    return State().queueManager.Count();
}

bool AnalyticsCenter::IsQueueOpen() {
    return !State().queueManager.IsLocked();
}

int AnalyticsCenter::WaitingCount() {
    // Counts records held at the focus or services gate, not those already in the queue.
    return State().waitingRecords;
}

std::string& AnalyticsCenter::lastOpenedMenuName() {
    // The reference points into the hub state, so it must not be kept across ClearForNewRun.
    return State().lastOpenedMenuName;
}

void AnalyticsCenter::NormalizeEvent(AnalyticsObject& record) {
    HubState& state = State();
    AnalyticsParameters& parameters = record.Parameters;
    // The context setters run first, so the parameters they add get the same key clean-up as the
    // caller's.
    for (const auto& setter : state.eventContextSetters) setter(parameters);

    if (!parameters.empty()) {
        std::span<std::string> keys;
        // Works from a copy of the keys, because the loop erases and renames entries in the
        // container itself.
        auto held = state.parameterKeys.Copy(parameters, keys);
        for (const std::string& key : keys) {
            const std::any* value = parameters.Find(key);
            // A rename earlier in the loop can leave a copied key without an entry.
            if (!value) continue;
            // A parameter without a value is removed instead of being sent empty.
            if (!value->has_value()) {
                parameters.Erase(key);
                continue;
            }
            bool changed = false;
            std::string snake = StringHarmonization::ToLowerSnakeCase(key, changed);
            if (changed && snake != key) parameters.Rename(key, snake);
            // Checks the name left by the snake-case step, since a key may match a reserved one
            // only after that change.
            StringHarmonization::RenameSingleForbiddenKey(changed ? snake : key, record.Key, parameters,
                                                          EventParametersKeys::EVENT_RESERVED_KEYS,
                                                          LOG_EMITTER_ID);
        }
    }
    // Must come before the occurrence count, whose stored key is built from this name; spellings
    // that normalize to the same text share one counter.
    record.Key = StringHarmonization::ToLowerSnakeCase(record.Key);

    // The standard parameters are set after the loop, so the reserved-key check does not rename
    // them.
    parameters.Set("id", std::any(RecordId(record)));
    parameters.Set("date", std::any(record.DateTimeString));
    parameters.Set("client_ts", std::any(std::to_string(record.ClientTimestamp)));
    parameters.Set("session_play_time", std::any(record.SessionPlayTime));
    parameters.Set("total_play_time", std::any(record.TotalPlayTime));
    parameters.Set("timer_debug_info", std::any(record.TimerDebugInfo));
    // The menu parameter is left out until a menu name has been recorded.
    if (!state.lastOpenedMenuName.empty()) parameters.Set("menu", std::any(state.lastOpenedMenuName));

    std::int32_t occurence = 1;
    if (auto* prefs = Engine::PreferenceStore::Instance()) {
        std::string key = OCCURENCE_KEY_PREFIX + record.Key;
        std::int32_t stored = prefs->GetInt(key, 0);
        // A stored 4 gives 5 and a first event gives 1. At the largest int the count stays put
        // instead of overflowing. Without a preference store each event reports 1.
        occurence = stored < INT32_MAX ? stored + 1 : stored;
        prefs->SetInt(key, occurence);
    }
    parameters.Set("occurence", std::any(occurence));
}

void AnalyticsCenter::OnGameRuntimeLoaded() {
    State();
    // The handlers are added before the first session start is sent, so focus changes and session
    // restarts are followed from then on.
    SessionUtilities::OnFocusChanged.Add(&OnFocusChanged);
    SessionUtilities::OnSessionRestart.Add(&OnSessionStart);
    OnSessionStart("game launched");
}

void AnalyticsCenter::OnFocusChanged(bool focusIsOn) {
    HubState& state = State();
    state.lastFocusState = focusIsOn ? FOCUS_STATE::ON : FOCUS_STATE::OFF;
    if (focusIsOn && state.waitForFocusTcs) {
        // The source is moved out and the gate emptied before the result is set, so a road that
        // resumes sees the gate open and a later loss of focus starts with a new source.
        auto waiting = std::move(*state.waitForFocusTcs);
        state.waitForFocusTcs.reset();
        waiting.TrySetResult();
    }
    // Sent after the state has changed, so a lose_focus event waits at the focus gate itself and
    // goes on only when focus returns.
    SendEventInternal(focusIsOn ? "gain_focus" : "lose_focus", 1, AnalyticsParameters{});
}

void AnalyticsCenter::OnSessionStart(const std::string& reason) {
    AnalyticsParameters parameters;
    parameters.Set("session_start_reason", std::any(reason));
    parameters.Set("prev_session_crashed", std::any(SessionUtilities::DidSessionCrash()));
    SendEventInternal("session_start", 1, std::move(parameters));
}

void AnalyticsCenter::OnServicesInitialized() {
    HubState& state = State();
    // A repeated notification finds the gate already open and does nothing.
    if (!state.waitForServicesManagerInit) return;
    auto waiting = std::move(*state.waitForServicesManagerInit);
    state.waitForServicesManagerInit.reset();
    waiting.TrySetResult();
}

void AnalyticsCenter::SetGdprConsent() {
    if (!_consentStorage) return;
    bool consent = _consentStorage->GetConsent(GDPR::ConsentKeys::ThirdPartyAnalytics);
    // Passes the new choice to every provider at once, including those the setup routine has not
    // reached yet.
    for (auto& [name, provider] : State().providersByName) provider->SetUserConsent(consent);
}

// Returns how many records were waiting. With none waiting it leaves both gates as they are.
int AnalyticsCenter::EndWaitingRecords() {
    auto& slot = StateSlot();
    if (!slot) return 0;
    int waiting = slot->waitingRecords;
    if (waiting == 0) return 0;
    // Dropping the sources cancels the gates: the waiting roads end and give their records back.
    std::optional<Engine::TaskCompletionSource<>> focus = std::move(slot->waitForFocusTcs);
    std::optional<Engine::TaskCompletionSource<>> services = std::move(slot->waitForServicesManagerInit);
    // A moved-from optional still counts as holding a value, so both must be reset explicitly, and
    // this happens before the cancellations resume any road.
    slot->waitForFocusTcs.reset();
    slot->waitForServicesManagerInit.reset();
    if (focus) focus->TrySetCanceled();
    if (services) services->TrySetCanceled();
    return waiting;
}

void AnalyticsCenter::ClearForNewRun() {
    // The waiting records are ended while the state still exists, and the state is destroyed last.
    // The next call that needs it builds a new one and discovers the providers again from a
    // freshly fetched config.
    EndWaitingRecords();
    Services::ServicesManagerEvents::RemoveOnServicesInitialized(SERVICES_INITIALIZED_KEY);
    SessionUtilities::ClearEvents();
    CommonEvents::Reset();
    ArcadeGameEvents::Reset();
    AnalyticsProviderConfig::ClearInstance();
    StateSlot().reset();
}

void AnalyticsCenter::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<AnalyticsCenter>(Ports::IAnalyticsHub::ServiceTypeName)
        .Implements<Services::IService>()
        .Implements<Services::IServiceWithDependencies>();
}

}  // namespace Zarvex::Analytics
