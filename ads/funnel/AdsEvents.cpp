/*
 * Turns each step of an ad's load or display into one analytics event and keeps the count of
 * successful displays per ad type. The step methods only choose a key, a status and extra
 * parameters; they all meet in AdsEvent, which times the funnel, builds the map and sends it to
 * the hub. Start times and counts sit in one process-wide FunnelState, so steps of one funnel are
 * tied together by passing the same funnel id. Init belongs before the first successful display,
 * because Save writes the whole count map over what the store holds.
 */
#include "ads/funnel/AdsEvents.h"

#include <cctype>
#include <memory>

#include "engine/core/Time.h"
#include "foundation/services/ServicesManager.h"
#include "playerdata/ports/ServicePort.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::Ads {

namespace {

// Times are kept per funnel id and separately for loads and displays, so a load and a display that
// share an id do not reset each other's clock. An entry outlives the funnel's last step, which
// lets a late event such as a paid one still get its duration.
struct FunnelState {
    bool isInitialized = false;
    AdsEvents::Counts adCounts;
    std::unordered_map<std::string, double> startDisplayTime;
    std::unordered_map<std::string, double> startLoadTime;
};

// Built on first use, so callers need not care about static initialization order. Nothing here
// locks it, hence the main-thread rule.
FunnelState& State() {
    static FunnelState state;
    return state;
}

// The hub whatever its start status; looked up each time, as a test run may replace the registry.
Ports::IAnalyticsHub* Hub() {
    // Without a registry the result is null, and callers skip the send but still update their
    // times and counts.
    auto* registry = Services::ServicesManager::Instance();
    return registry ? Ports::ServicePort::Get<Ports::IAnalyticsHub>(*registry, true) : nullptr;
}

// Null without a registry: Init then starts from zero counts and Save does nothing.
DataCacheNS::DataCacheLocal* Store() {
    auto* registry = Services::ServicesManager::Instance();
    return registry ? registry->GetService<DataCacheNS::DataCacheLocal>() : nullptr;
}

// The cast to unsigned char matters because std::tolower is undefined for negative values other
// than EOF, which a plain char can hold.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// These texts are what analytics receives, so changing one splits the event history even though
// the enum stays the same.
std::string StatusText(AdsEvents::STATUS status) {
    using S = AdsEvents::STATUS;
    switch (status) {
        case S::SPAMMING:
            return "spamming";
        case S::REQUEST:
            return "request";
        case S::SHOULD:
            return "should";
        case S::READY:
            return "ready";
        case S::NOT_READY:
            return "not_ready";
        case S::START_LOAD_BEFORE:
            return "start_load_before";
        case S::FAILED_LOAD_BEFORE:
            return "failed_load_before";
        case S::SUCCESS_LOAD_BEFORE:
            return "success_load_before";
        case S::START:
            return "start";
        case S::RETRY:
            return "retry";
        case S::FAILED:
            return "failed";
        case S::PAID:
            return "paid";
        case S::SUCCESS:
            return "success";
        case S::SKIPPED:
            return "skipped";
        case S::GOT_REWARD:
            return "got_reward";
        case S::FORCED_REWARD:
            return "forced_reward";
        case S::FORCED_REWARD_CLICKED:
            return "forced_reward_clicked";
        case S::DISPLAY_REWARD_WAITING_POPUP:
            return "display_reward_waiting_popup";
        case S::DISPLAY_CLAIM_REWARD_BUTTON:
            return "display_claim_reward_button";
        case S::CLOSE_REWARD_WAITING_POPUP:
            return "close_reward_waiting_popup";
    }
    // Reached only by a value outside the enumerators; STATUS(25) would be sent as "25".
    return std::to_string(static_cast<int>(status));
}

// Upper-case, unlike the status texts; a value outside the three states gives an empty string.
const char* InitStateName(AdsEvents::INIT_STATE state) {
    switch (state) {
        case AdsEvents::INIT_STATE::START:
            return "START";
        case AdsEvents::INIT_STATE::FAILED:
            return "FAILED";
        case AdsEvents::INIT_STATE::DONE:
            return "DONE";
    }
    return "";
}

// Makes sure there is a map to write to. `parameters` is taken by reference so that it can be
// pointed at a new map held by `own`, which the caller must keep in scope until the event is sent.
// When the caller did pass a map, its "error" entry is overwritten and stays there afterwards.
void SetError(AnalyticsMap*& parameters, std::unique_ptr<AnalyticsMap>& own, const std::string& error) {
    if (!parameters) {
        own = std::make_unique<AnalyticsMap>();
        parameters = own.get();
    }
    (*parameters)["error"] = error;
}

}  // namespace

std::string AdTypeName(AD_TYPE type, bool upper) {
    std::string name;
    switch (type) {
        case AD_TYPE::REWARDED:
            name = "REWARDED";
            break;
        case AD_TYPE::INTERSTITIAL:
            name = "INTERSTITIAL";
            break;
        case AD_TYPE::BANNER:
            name = "BANNER";
            break;
        case AD_TYPE::CROSS_PROMO:
            name = "CROSS_PROMO";
            break;
        default:
            // A type without a name above is reported by its number, which Lower leaves as it is.
            name = std::to_string(static_cast<int>(type));
            break;
    }
    return upper ? name : Lower(name);
}

// The flag is set before anything is read, so a second call returns at once and cannot replace
// counts raised since the first with the stored ones.
void AdsEvents::Init() {
    FunnelState& state = State();
    if (state.isInitialized) return;
    state.isInitialized = true;
    state.adCounts.clear();
    if (auto* store = Store())
        if (auto stored = store->GetDictionary<Counts>(CACHE_KEY)) state.adCounts = *stored;
    // try_emplace leaves stored values alone: a store holding only REWARDED = 5 ends as REWARDED
    // 5, INTERSTITIAL 0, BANNER 0.
    for (AD_TYPE type : {AD_TYPE::INTERSTITIAL, AD_TYPE::REWARDED, AD_TYPE::BANNER})
        state.adCounts.try_emplace(type, 0);
}

// Hands the store its own copy, so later increments do not alter a dictionary it may still hold.
void AdsEvents::Save() {
    if (auto* store = Store()) store->SetDictionary(CACHE_KEY, std::make_shared<Counts>(State().adCounts));
}

// A reference to the live map: it follows later displays and shows an empty map after
// ClearForNewRun.
const AdsEvents::Counts& AdsEvents::AdCounts() {
    return State().adCounts;
}

// Also resets isInitialized, so the next Init reads the store again. The stored counts themselves
// are not touched.
void AdsEvents::ClearForNewRun() {
    State() = FunnelState();
}

// With a map from the caller, both keys are written into that map and replace entries of the same
// name.
void AdsEvents::InitializeAdProvider(INIT_STATE state, const std::string& providerName,
                                     AnalyticsMap* parameters) {
    AnalyticsMap own;
    AnalyticsMap& map = parameters ? *parameters : own;
    map["state"] = std::string(InitStateName(state));
    map["provider name"] = providerName;
    if (auto* hub = Hub()) hub->SendEvent("initialize ad provider", 1.0f, &map);
}

// Common end of all steps. The clock must be started before the lookup below, so that the starting
// step itself reports a duration of 0 and not -1.
void AdsEvents::AdsEvent(std::string_view baseKey, AD_TYPE type, STATUS status, ACTION action,
                         const std::string& funnelId, float value, const std::string& location,
                         const AnalyticsMap* parameters) {
    FunnelState& state = State();
    auto& times = action == ACTION::LOAD ? state.startLoadTime : state.startDisplayTime;
    double now = Engine::Time::realtimeSinceStartup();
    // A load is timed from START but a display from REQUEST, so a display's duration includes any
    // load it waited for. Requested at 10.0 and started at 12.5, "start display" reports 2.5.
    // Reusing a funnel id restarts its clock.
    if ((action == ACTION::LOAD && status == STATUS::START) ||
        (action == ACTION::DISPLAY && status == STATUS::REQUEST))
        times[funnelId] = now;
    auto started = times.find(funnelId);
    // -1 marks a funnel whose start was not recorded, which keeps it apart from a true 0. The
    // subtraction is done in double and only the small difference is narrowed to float.
    float duration = started == times.end() ? -1.0f : static_cast<float>(now - started->second);

    AnalyticsMap map;
    map["ad_event_status"] = StatusText(status);
    map["ad_event_action"] = std::string(action == ACTION::LOAD ? "load" : "display");
    map["ad_type"] = AdTypeName(type);
    map["funnel_id"] = funnelId;
    map["duration"] = duration;
    if (!location.empty()) map["location"] = location;
    // Merged into this call's own map, so the caller's map stays unchanged.
    if (parameters) MergeWithoutReplacing(map, *parameters);
    // The type is part of the event name as well as a parameter, for example "start load
    // rewarded".
    if (auto* hub = Hub()) hub->SendEvent(std::string(baseKey) + " " + AdTypeName(type), value, &map);
}

// Defines a display step that differs from the others only in key and status. `statusValue` is a
// bare enumerator name, and the event value is fixed at 1.
#define ZARVEX_ADS_STEP(Operation, key, statusValue)                                                     \
    void AdsEvents::Operation(AD_TYPE type, const std::string& funnelId, const std::string& location,    \
                              const AnalyticsMap* parameters) {                                          \
        AdsEvent(key, type, STATUS::statusValue, ACTION::DISPLAY, funnelId, 1.0f, location, parameters); \
    }

// Of the steps in this list only REQUEST starts the display clock; the others measure against it.
ZARVEX_ADS_STEP(SpammingDisplayAd, "spamming display", SPAMMING)
ZARVEX_ADS_STEP(RequestDisplayAd, "request display", REQUEST)
ZARVEX_ADS_STEP(ShouldDisplayAd, "should display", SHOULD)
ZARVEX_ADS_STEP(ReadyDisplayAd, "ready display", READY)
ZARVEX_ADS_STEP(StartLoadBeforeDisplayAd, "start load before display", START_LOAD_BEFORE)
ZARVEX_ADS_STEP(SuccessLoadBeforeDisplayAd, "success load before display", SUCCESS_LOAD_BEFORE)
ZARVEX_ADS_STEP(StartDisplayAd, "start display", START)
ZARVEX_ADS_STEP(PaidDisplayAd, "paid display", PAID)
ZARVEX_ADS_STEP(SkippedDisplayAd, "skipped display", SKIPPED)
ZARVEX_ADS_STEP(GotRewardForDisplayAd, "got reward for display", GOT_REWARD)
ZARVEX_ADS_STEP(DisplayWaitingForRewardPopup, "display waiting for reward popup while display",
                DISPLAY_REWARD_WAITING_POPUP)
ZARVEX_ADS_STEP(DisplayClaimRewardButton, "display claim reward button while display",
                DISPLAY_CLAIM_REWARD_BUTTON)
ZARVEX_ADS_STEP(GetRewardButtonClick, "get reward button click while display", FORCED_REWARD_CLICKED)
ZARVEX_ADS_STEP(ForcedRewardForDisplayAd, "forced reward for display", FORCED_REWARD)
ZARVEX_ADS_STEP(CloseWaitingForRewardPopup, "close waiting reward popup for display",
                CLOSE_REWARD_WAITING_POPUP)

#undef ZARVEX_ADS_STEP

void AdsEvents::NotReadyDisplayAd(AD_TYPE type, const std::string& error, const std::string& funnelId,
                                  const std::string& location, AnalyticsMap* parameters) {
    // Declared before the event is sent because `parameters` may point into it.
    std::unique_ptr<AnalyticsMap> own;
    SetError(parameters, own, error);
    AdsEvent("not ready display", type, STATUS::NOT_READY, ACTION::DISPLAY, funnelId, 1.0f, location,
             parameters);
}

void AdsEvents::FailedLoadBeforeDisplayAd(AD_TYPE type, const std::string& funnelId, const std::string& error,
                                          const std::string& location, AnalyticsMap* parameters) {
    std::unique_ptr<AnalyticsMap> own;
    SetError(parameters, own, error);
    AdsEvent("failed load before display", type, STATUS::FAILED_LOAD_BEFORE, ACTION::DISPLAY, funnelId, 1.0f,
             location, parameters);
}

// Leaves the count untouched; only a successful display raises it.
void AdsEvents::FailedDisplayAd(AD_TYPE type, const std::string& funnelId, const std::string& error,
                                const std::string& location, AnalyticsMap* parameters) {
    std::unique_ptr<AnalyticsMap> own;
    SetError(parameters, own, error);
    AdsEvent("failed display", type, STATUS::FAILED, ACTION::DISPLAY, funnelId, 1.0f, location, parameters);
}

void AdsEvents::SuccessDisplayAd(AD_TYPE type, const std::string& funnelId, const std::string& location,
                                 const AnalyticsMap* parameters) {
    // operator[] creates a missing entry at 0, so the first success of a type that Init does not
    // prepare, such as CROSS_PROMO, counts as 1.
    std::int32_t count = ++State().adCounts[type];
    if (auto* hub = Hub()) hub->SetUserProperty(AdTypeName(type) + " count", count);
    // The event value is the running count, not 1: the third successful rewarded display sends 3.
    AdsEvent("success display", type, STATUS::SUCCESS, ACTION::DISPLAY, funnelId, static_cast<float>(count),
             location, parameters);
    Save();
}

// START with LOAD starts the load clock for this funnel id. Load steps pass an empty location,
// which AdsEvent leaves out of the map.
void AdsEvents::StartLoadAd(AD_TYPE type, const std::string& funnelId, const AnalyticsMap* parameters) {
    AdsEvent("start load", type, STATUS::START, ACTION::LOAD, funnelId, 1.0f, "", parameters);
}

void AdsEvents::RetryLoadAd(AD_TYPE type, const std::string& funnelId, int index, AnalyticsMap* parameters) {
    AnalyticsMap own;
    AnalyticsMap& map = parameters ? *parameters : own;
    map["index"] = index;
    AdsEvent("retry load", type, STATUS::RETRY, ACTION::LOAD, funnelId, 1.0f, "", &map);
}

namespace {
// Converts seconds to whole milliseconds, cutting off the fraction: 1.5 gives 1500, 0.0019 gives
// 1. Casting NaN or an out-of-range float to int is undefined, so those cases are settled first.
int ResponseMilliseconds(float seconds) {
    float ms = seconds * 1000.0f;
    // Only NaN differs from itself.
    if (!(ms == ms)) return 0;
    // 2147483520 is the largest float below 2^31, so anything under it fits an int. 3,000,000
    // seconds would be 3e9 ms and is held at this limit.
    if (ms >= 2147483520.0f) return 2147483520;
    if (ms <= -2147483520.0f) return -2147483520;
    return static_cast<int>(ms);
}
}  // namespace

void AdsEvents::FailedLoadAd(AD_TYPE type, const std::string& funnelId, const std::string& error, float time,
                             AnalyticsMap* parameters) {
    std::unique_ptr<AnalyticsMap> own;
    // After this call `parameters` is not null, which the write below relies on.
    SetError(parameters, own, error);
    (*parameters)["response time"] = ResponseMilliseconds(time);
    AdsEvent("failed load", type, STATUS::FAILED, ACTION::LOAD, funnelId, 1.0f, "", parameters);
}

// "response time" is the caller's measurement in milliseconds, while the "duration" added by
// AdsEvent comes from the funnel's own clock.
void AdsEvents::SuccessLoadAd(AD_TYPE type, const std::string& funnelId, float time,
                              AnalyticsMap* parameters) {
    AnalyticsMap own;
    AnalyticsMap& map = parameters ? *parameters : own;
    map["response time"] = ResponseMilliseconds(time);
    AdsEvent("success load", type, STATUS::SUCCESS, ACTION::LOAD, funnelId, 1.0f, "", &map);
}

}  // namespace Zarvex::Ads
