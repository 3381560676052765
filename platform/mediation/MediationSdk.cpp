/*
 * Simulates an ad mediation SDK: loads and shows draw their outcome from scripts and a seeded
 * random generator, and answer through events. An answer goes from Schedule to the engine's timer
 * queue, then through Enqueue to a single callback thread that raises the event. One mutex guards
 * the shared state, and it is released before an event is raised so that handlers can call the SDK
 * again. Configure, and Shutdown once it has joined the thread, renew the generation number, which
 * turns timers set earlier into no-ops.
 */
#include "platform/mediation/MediationSdk.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <random>
#include <thread>

#include "engine/core/EngineLoop.h"
#include "engine/core/Time.h"
#include "engine/core/TimerQueue.h"

namespace Platform {

namespace {

enum class Format { Interstitial, Rewarded, Banner };

// What is known about one ad unit id. The entry is created by the first load, show or banner call
// that names the id, and Configure removes it.
struct Unit {
    bool loading = false;
    bool ready = false;
    bool showing = false;
    std::optional<MediationSdk::BannerPosition> bannerPosition;
    // The ad of the last load that filled. It outlives the show, so it can be set while ready is
    // false.
    std::optional<MediationAdInfo> info;
    int served = 0;
};

struct State {
    std::mutex lock;
    MediationSdk::Settings settings;
    std::mt19937_64 random{7};
    bool initializing = false;
    bool initialized = false;
    std::vector<std::string> calls;
    std::map<std::string, Unit> units;
    // Renewed by Configure and Shutdown: callbacks scheduled before are dropped when due.
    std::int64_t generation = 0;
    // Atomic because the callback thread raises it while it does not hold the lock.
    std::atomic<std::int64_t> delivered{0};

    // The callback thread and its queue.
    std::thread thread;
    std::thread::id threadId;
    std::condition_variable wake;
    std::condition_variable done;
    std::deque<std::function<void()>> queue;
    // Callbacks ever queued; the value after each increment is that callback's ticket. A ticket is
    // settled once finished reaches it, so clearing the queue must also move finished forward.
    std::int64_t handedOver = 0;
    std::int64_t finished = 0;
    bool stopping = false;
    bool hooked = false;
};

State& S() {
    static State* state = new State();  // outlives the statics of other files that may post late
    return *state;
}

// The caller must hold the lock; taking it again here would deadlock.
void Record(State& s, std::string call) {
    s.calls.push_back(std::move(call));
}

// A call that only leaves its trace in the record.
void RecordCall(std::string call) {
    State& s = S();
    std::lock_guard lock(s.lock);
    Record(s, std::move(call));
}

const char* Name(Format format) {
    switch (format) {
        case Format::Interstitial:
            return "INTER";
        case Format::Rewarded:
            return "REWARDED";
        default:
            return "BANNER";
    }
}

MediationSdk::FormatCallbacks& Callbacks(Format format) {
    switch (format) {
        case Format::Interstitial:
            return MediationSdk::Interstitial();
        case Format::Rewarded:
            return MediationSdk::Rewarded();
        default:
            return MediationSdk::Banner();
    }
}

// A unit's own script wins over the one for its format. The result refers into the live settings,
// so it may be used only under the lock, and units without their own script share one script and
// its list of fills.
MediationSdk::UnitScript& ScriptFor(State& s, const std::string& adUnitId, Format format) {
    auto found = s.settings.units.find(adUnitId);
    if (found != s.settings.units.end()) return found->second;
    switch (format) {
        case Format::Interstitial:
            return s.settings.interstitial;
        case Format::Rewarded:
            return s.settings.rewarded;
        default:
            return s.settings.banner;
    }
}

bool Draw(State& s, double rate) {
    // Rates at or beyond the ends are decided without using a random number, so a script with
    // rates of 0 and 1 leaves the random sequence untouched.
    if (rate >= 1.0) return true;
    if (rate <= 0.0) return false;
    return std::uniform_real_distribution<double>(0.0, 1.0)(s.random) < rate;
}

int DrawLatency(State& s, const MediationSdk::UnitScript& script) {
    // Keeps the range valid for the distribution, which needs low <= high. Limits of 200 and 500
    // draw from 200 to 500, limits of -50 and 100 from 0 to 100, and two negative limits give 0.
    int low = std::max(0, std::min(script.latencyMinMs, script.latencyMaxMs));
    int high = std::max(low, script.latencyMaxMs);
    return std::uniform_int_distribution<int>(low, high)(s.random);
}

void CallbackThreadLoop() {
    State& s = S();
    std::unique_lock lock(s.lock);
    for (;;) {
        s.wake.wait(lock, [&] { return s.stopping || !s.queue.empty(); });
        // Tested before the queue is looked at, so callbacks still waiting when a stop is
        // requested are not run.
        if (s.stopping) return;
        std::function<void()> next = std::move(s.queue.front());
        s.queue.pop_front();
        // Handlers may load, show or query ads, and each of those takes this mutex, so the
        // callback must run unlocked.
        lock.unlock();
        next();
        s.delivered.fetch_add(1, std::memory_order_relaxed);
        // Destroys the callback and what it captured before the lock is retaken and before it
        // counts as finished.
        next = nullptr;
        lock.lock();
        ++s.finished;
        s.done.notify_all();
    }
}

// On the main thread (the timer queue's); the callback thread is started on first use.
void Enqueue(std::int64_t generation, std::function<void()> callback) {
    State& s = S();
    bool hook = false;
    {
        std::unique_lock lock(s.lock);
        // The timer was set before a Configure or Shutdown, so its callback is discarded without
        // starting a thread.
        if (generation != s.generation) return;
        s.queue.push_back(std::move(callback));
        const std::int64_t ticket = ++s.handedOver;
        if (!s.thread.joinable()) {
            s.stopping = false;
            // The new thread first needs the lock held here, so threadId is stored before any
            // callback can ask for it.
            s.thread = std::thread(CallbackThreadLoop);
            s.threadId = s.thread.get_id();
        }
        hook = !s.hooked;
        s.hooked = true;
        s.wake.notify_one();
        // A simulated clock would run on while the callback thread is still to pick the
        // callback up; a device's clock does not jump ahead in those microseconds.
        if (s.settings.holdClockForCallbacks && Engine::Time::Clock().IsSimulated())
            s.done.wait(lock, [&] { return s.finished >= ticket || s.generation != generation; });
    }
    // Added once per process, since hooked is never cleared; a later restart of the thread relies
    // on the same hooks.
    if (hook) {
        Engine::EngineLoop::AddWorkInFlightEnder([] {
            MediationSdk::Shutdown();
            return 0;
        });
        Engine::EngineLoop::AddThreadStopper([] { MediationSdk::Shutdown(); });
    }
}

// Called with the lock held: the callback goes to the callback thread once the engine's clock
// reaches it.
void Schedule(State& s, int delayMs, std::function<void()> callback) {
    // Remembers the generation at the time of the call, so Enqueue can tell whether a Configure or
    // Shutdown came in between.
    std::int64_t generation = s.generation;
    Engine::TimerQueue::ScheduleAfterMilliseconds(
        std::max(0, delayMs),
        [generation, callback = std::move(callback)]() mutable { Enqueue(generation, std::move(callback)); });
}

MediationAdInfo NewAdInfo(State& s, const std::string& adUnitId, Format format,
                          const MediationSdk::UnitScript& script, Unit& unit) {
    MediationAdInfo info;
    info.adUnitIdentifier = adUnitId;
    info.adFormat = Name(format);
    info.networkName = script.networkName;
    info.networkPlacement = "placement-" + adUnitId;
    // The counter rises with each load that starts, filled or not. If the first load of unit "a"
    // finds no ad and the second fills, the delivered creative is "a-creative-2".
    info.creativeIdentifier = adUnitId + "-creative-" + std::to_string(++unit.served);
    info.revenue = script.revenue;
    (void)s;
    return info;
}

MediationErrorInfo NewError(int code, std::string codeName, std::string message, std::int64_t latency) {
    MediationErrorInfo error;
    error.code = code;
    error.codeName = std::move(codeName);
    error.message = std::move(message);
    error.waterfallName = "Simulated waterfall";
    error.waterfallTestName = "control";
    error.latencyMillis = latency;
    return error;
}

// Decides the whole outcome at the time of the call and schedules only its delivery. Changing the
// script afterwards therefore has no effect on a load in flight.
void Load(Format format, const std::string& adUnitId, const char* call) {
    State& s = S();
    std::lock_guard lock(s.lock);
    Record(s, std::string(call) + "(" + adUnitId + ")");
    Unit& unit = s.units[adUnitId];
    // The repeated call is still recorded, but it uses up no scripted fill and no random number.
    if (unit.loading) return;  // the load in flight answers
    unit.loading = true;
    MediationSdk::UnitScript& script = ScriptFor(s, adUnitId, format);
    bool fills;
    // Scripted fills come first and are used up one by one; the fill rate applies once the list is
    // empty. With fills of false, true and a rate of 1, the first load fails and the later ones
    // fill.
    if (!script.fills.empty()) {
        fills = script.fills.front();
        script.fills.pop_front();
    } else {
        fills = Draw(s, script.fillRate);
    }
    // Drawn only for a load without a fill; it chooses between the NO_NETWORK and NO_FILL errors.
    bool networkError = !fills && Draw(s, script.loadErrorRate);
    int latency = DrawLatency(s, script);
    MediationAdInfo info = NewAdInfo(s, adUnitId, format, script, unit);
    Schedule(s, latency, [format, adUnitId, fills, networkError, latency, info] {
        State& state = S();
        {
            std::lock_guard inner(state.lock);
            Unit& loaded = state.units[adUnitId];
            loaded.loading = false;
            // A failed load leaves ready and info alone, so an ad loaded earlier can still be
            // shown.
            if (fills) {
                loaded.ready = true;
                loaded.info = info;
            }
        }
        // The unit is updated before this point, so a handler of OnLoaded already finds the ad
        // ready.
        if (fills)
            Callbacks(format).OnLoaded.Raise(adUnitId, info);
        else if (networkError)
            Callbacks(format).OnLoadFailed.Raise(
                adUnitId, NewError(-1009, "NO_NETWORK", "The network did not answer", latency));
        else
            Callbacks(format).OnLoadFailed.Raise(adUnitId, NewError(204, "NO_FILL", "No Fill", latency));
    });
}

// Plans all callbacks of a show at once, each delayed from the time of this call. The callbacks
// capture copies of the id and ad info, because the unit and script may be replaced before they
// run.
void Show(Format format, const std::string& adUnitId, const char* call) {
    State& s = S();
    std::lock_guard lock(s.lock);
    Record(s, std::string(call) + "(" + adUnitId + ")");
    Unit& unit = s.units[adUnitId];
    const MediationSdk::UnitScript& script = ScriptFor(s, adUnitId, format);
    // The failure is scheduled with no delay instead of raised here, so it too arrives on the
    // callback thread and outside the lock.
    if (!unit.ready || !unit.info) {
        MediationAdInfo info;
        info.adUnitIdentifier = adUnitId;
        info.adFormat = Name(format);
        Schedule(s, 0, [format, adUnitId, info] {
            Callbacks(format).OnDisplayFailed.Raise(
                adUnitId, NewError(-24, "AD_NOT_READY", "The ad is not ready", 0), info);
        });
        return;
    }
    // One load pays for one show, including a show that then fails, so the next show needs a new
    // load.
    unit.ready = false;
    MediationAdInfo info = *unit.info;
    bool fails = Draw(s, script.showFailureRate);
    MediationSdk::RewardTiming timing = MediationSdk::RewardTiming::Never;
    // Each entry has the same chance, so repeating one gives it more weight: two BeforeHidden and
    // one Never grant a reward in about two shows of three.
    if (!script.rewardTimings.empty())
        timing = script.rewardTimings[std::uniform_int_distribution<std::size_t>(
            0, script.rewardTimings.size() - 1)(s.random)];
    if (fails) {
        Schedule(s, script.displayedAfterMs, [format, adUnitId, info] {
            Callbacks(format).OnDisplayFailed.Raise(
                adUnitId, NewError(-4205, "AD_DISPLAY_FAILED", "The ad could not be shown", 0), info);
        });
        return;
    }
    if (script.sendDisplayed)
        Schedule(s, script.displayedAfterMs,
                 [format, adUnitId, info] { Callbacks(format).OnDisplayed.Raise(adUnitId, info); });
    // Does not depend on sendDisplayed, so revenue is reported even when the script holds back the
    // displayed callback.
    Schedule(s, script.revenueAfterMs,
             [format, adUnitId, info] { Callbacks(format).OnRevenuePaid.Raise(adUnitId, info); });
    // A negative delay means no click. Without this test Schedule would raise it to 0 and click at
    // once.
    if (script.clickAfterMs >= 0)
        Schedule(s, script.clickAfterMs,
                 [format, adUnitId, info] { Callbacks(format).OnClicked.Raise(adUnitId, info); });
    if (format == Format::Rewarded && timing != MediationSdk::RewardTiming::Never) {
        // With hiddenAfterMs 30000 and rewardOffsetMs 500, the reward comes at 29500 for
        // BeforeHidden and at 30500 otherwise. An offset larger than the hidden delay is cut to 0,
        // the moment of the show.
        int at = timing == MediationSdk::RewardTiming::BeforeHidden
                     ? std::max(0, script.hiddenAfterMs - script.rewardOffsetMs)
                     : script.hiddenAfterMs + script.rewardOffsetMs;
        Schedule(s, at, [adUnitId, info] {
            MediationSdk::Rewarded().OnReceivedReward.Raise(adUnitId, MediationReward{}, info);
        });
    }
    Schedule(s, script.hiddenAfterMs,
             [format, adUnitId, info] { Callbacks(format).OnHidden.Raise(adUnitId, info); });
}

bool IsReady(const std::string& adUnitId) {
    State& s = S();
    std::lock_guard lock(s.lock);
    // Searches with find so that a query does not create a unit. The format is not compared: the
    // id alone decides.
    auto found = s.units.find(adUnitId);
    return found != s.units.end() && found->second.ready;
}

std::string Flag(bool value) {
    return value ? "true" : "false";
}

}  // namespace

MediationSdk::Settings::Settings() {
    interstitial.hiddenAfterMs = 5000;
    // An empty list makes Show skip the timing draw, so these formats use no random number for a
    // reward.
    interstitial.rewardTimings.clear();
    rewarded.hiddenAfterMs = 30000;
    banner.rewardTimings.clear();
    banner.revenue = 0.0002;
}

void MediationSdk::Configure(Settings settings) {
    State& s = S();
    std::lock_guard lock(s.lock);
    // The seed must be read before the settings are moved away on the next line.
    s.random.seed(settings.seed);
    s.settings = std::move(settings);
    s.initializing = false;
    s.initialized = false;
    s.calls.clear();
    s.units.clear();
    ++s.generation;
    // Discarded callbacks count as finished so that tickets stay in step. With 5 handed over, 2
    // finished, 1 running and 2 queued, this gives 4, and the running one makes it 5.
    s.finished += static_cast<std::int64_t>(s.queue.size());
    s.queue.clear();
    s.delivered.store(0);
    s.done.notify_all();
}

MediationSdk::Settings MediationSdk::CurrentSettings() {
    State& s = S();
    std::lock_guard lock(s.lock);
    return s.settings;
}

void MediationSdk::SetUnitScript(const std::string& adUnitId, UnitScript script) {
    State& s = S();
    std::lock_guard lock(s.lock);
    // Replaces the unit's whole script. Callbacks already scheduled keep the outcome drawn for
    // them.
    s.settings.units[adUnitId] = std::move(script);
}

void MediationSdk::SetSdkKey(const std::string& sdkKey) {
    // Records only whether a key was given, so its text does not appear in Calls().
    RecordCall(sdkKey.empty() ? "SetSdkKey(absent)" : "SetSdkKey(present)");
}

void MediationSdk::SetVerboseLogging(bool enabled) {
    RecordCall("SetVerboseLogging(" + Flag(enabled) + ")");
}

void MediationSdk::InitializeSdk() {
    State& s = S();
    std::lock_guard lock(s.lock);
    Record(s, "InitializeSdk()");
    // A repeated call is recorded but starts no second initialisation.
    if (s.initializing || s.initialized) return;
    s.initializing = true;
    // Leaves initializing set, so the SDK stays uninitialised and further calls do nothing until
    // Configure.
    if (s.settings.initDelayMs < 0) return;
    MediationSdkConfiguration configuration;
    configuration.consentDialogState = s.settings.consentDialogState;
    configuration.countryCode = "FR";
    Schedule(s, s.settings.initDelayMs, [configuration] {
        State& state = S();
        {
            std::lock_guard inner(state.lock);
            state.initializing = false;
            // Set before the event is raised, so its handlers see IsInitialized() as true.
            state.initialized = true;
        }
        OnSdkInitialized().Raise(configuration);
    });
}

bool MediationSdk::IsInitialized() {
    State& s = S();
    std::lock_guard lock(s.lock);
    return s.initialized;
}

void MediationSdk::SetUserId(const std::string& userId) {
    RecordCall("SetUserId(" + userId + ")");
}

void MediationSdk::SetDoNotSell(bool doNotSell) {
    RecordCall("SetDoNotSell(" + Flag(doNotSell) + ")");
}

void MediationSdk::SetIsAgeRestrictedUser(bool ageRestricted) {
    RecordCall("SetIsAgeRestrictedUser(" + Flag(ageRestricted) + ")");
}

void MediationSdk::SetHasUserConsent(bool hasUserConsent) {
    RecordCall("SetHasUserConsent(" + Flag(hasUserConsent) + ")");
}

void MediationSdk::ShowMediationDebugger() {
    RecordCall("ShowMediationDebugger()");
}

void MediationSdk::LoadInterstitial(const std::string& adUnitId) {
    Load(Format::Interstitial, adUnitId, "LoadInterstitial");
}
bool MediationSdk::IsInterstitialReady(const std::string& adUnitId) {
    return IsReady(adUnitId);
}
void MediationSdk::ShowInterstitial(const std::string& adUnitId) {
    Show(Format::Interstitial, adUnitId, "ShowInterstitial");
}
void MediationSdk::LoadRewardedAd(const std::string& adUnitId) {
    Load(Format::Rewarded, adUnitId, "LoadRewardedAd");
}
bool MediationSdk::IsRewardedAdReady(const std::string& adUnitId) {
    return IsReady(adUnitId);
}
void MediationSdk::ShowRewardedAd(const std::string& adUnitId) {
    Show(Format::Rewarded, adUnitId, "ShowRewardedAd");
}

void MediationSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    {
        State& s = S();
        std::lock_guard lock(s.lock);
        // Stored in a scope of its own because Load takes the same lock. The position changes even
        // when a load is already in flight.
        s.units[adUnitId].bannerPosition = position;
    }
    Load(Format::Banner, adUnitId,
         position == BannerPosition::TopCenter ? "CreateBanner[TopCenter]" : "CreateBanner[BottomCenter]");
}

void MediationSdk::SetBannerBackgroundColor(const std::string& adUnitId, const std::string& color) {
    RecordCall("SetBannerBackgroundColor(" + adUnitId + "," + color + ")");
}

void MediationSdk::ShowBanner(const std::string& adUnitId) {
    State& s = S();
    std::lock_guard lock(s.lock);
    Record(s, "ShowBanner(" + adUnitId + ")");
    Unit& unit = s.units[adUnitId];
    // Unlike the full-screen formats, a banner needs no loaded ad to count as showing, and showing
    // it does not use the ad up.
    unit.showing = true;
    const UnitScript& script = ScriptFor(s, adUnitId, Format::Banner);
    // Before the first fill, a stand-by info with only the id and format goes out with the
    // callbacks.
    MediationAdInfo info = unit.info.value_or(MediationAdInfo{adUnitId, "BANNER", "", "", "", "", 0});
    if (script.sendExpanded)
        Schedule(s, script.displayedAfterMs, [adUnitId, info] { Banner().OnExpanded.Raise(adUnitId, info); });
    // Revenue needs a filled ad. Each further ShowBanner call schedules it again.
    if (unit.info)
        Schedule(s, script.revenueAfterMs,
                 [adUnitId, info] { Banner().OnRevenuePaid.Raise(adUnitId, info); });
    if (script.clickAfterMs >= 0)
        Schedule(s, script.clickAfterMs, [adUnitId, info] { Banner().OnClicked.Raise(adUnitId, info); });
}

void MediationSdk::HideBanner(const std::string& adUnitId) {
    State& s = S();
    std::lock_guard lock(s.lock);
    Record(s, "HideBanner(" + adUnitId + ")");
    Unit& unit = s.units[adUnitId];
    // Callbacks planned by an earlier ShowBanner are not withdrawn, so a click or revenue may
    // still arrive after hiding.
    unit.showing = false;
    const UnitScript& script = ScriptFor(s, adUnitId, Format::Banner);
    MediationAdInfo info = unit.info.value_or(MediationAdInfo{adUnitId, "BANNER", "", "", "", "", 0});
    if (script.sendCollapsed)
        Schedule(s, script.displayedAfterMs,
                 [adUnitId, info] { Banner().OnCollapsed.Raise(adUnitId, info); });
}

bool MediationSdk::IsBannerShowing(const std::string& adUnitId) {
    State& s = S();
    std::lock_guard lock(s.lock);
    auto found = s.units.find(adUnitId);
    return found != s.units.end() && found->second.showing;
}

std::optional<MediationSdk::BannerPosition> MediationSdk::BannerPositionOf(const std::string& adUnitId) {
    State& s = S();
    std::lock_guard lock(s.lock);
    auto found = s.units.find(adUnitId);
    // Empty both for an unknown id and for a unit that never went through CreateBanner.
    return found == s.units.end() ? std::nullopt : found->second.bannerPosition;
}

std::optional<MediationAdInfo> MediationSdk::GetAdInfo(const std::string& adUnitId) {
    State& s = S();
    std::lock_guard lock(s.lock);
    auto found = s.units.find(adUnitId);
    return found == s.units.end() ? std::nullopt : found->second.info;
}

// Lives outside State and is never freed, so Configure and Shutdown leave its subscriptions in
// place. The format callbacks below work the same way.
MediationSdk::Event<MediationSdkConfiguration>& MediationSdk::OnSdkInitialized() {
    static auto* event = new Event<MediationSdkConfiguration>();
    return *event;
}
MediationSdk::FormatCallbacks& MediationSdk::Interstitial() {
    static auto* callbacks = new FormatCallbacks();
    return *callbacks;
}
MediationSdk::FormatCallbacks& MediationSdk::Rewarded() {
    static auto* callbacks = new FormatCallbacks();
    return *callbacks;
}
MediationSdk::FormatCallbacks& MediationSdk::Banner() {
    static auto* callbacks = new FormatCallbacks();
    return *callbacks;
}

MediationSdk::FormatCallbacks& MediationSdk::MRec() {
    static auto* callbacks = new FormatCallbacks();
    return *callbacks;
}

std::vector<std::string> MediationSdk::Calls() {
    State& s = S();
    std::lock_guard lock(s.lock);
    return s.calls;
}

void MediationSdk::ClearCalls() {
    State& s = S();
    std::lock_guard lock(s.lock);
    s.calls.clear();
}

bool MediationSdk::IsCallbackThread() {
    State& s = S();
    std::lock_guard lock(s.lock);
    return s.thread.joinable() && std::this_thread::get_id() == s.threadId;
}

std::int64_t MediationSdk::DeliveredCount() {
    return S().delivered.load();
}

void MediationSdk::Shutdown() {
    State& s = S();
    std::thread thread;
    {
        std::lock_guard lock(s.lock);
        // Nothing to stop without a thread, and the callback thread cannot join itself, so a call
        // from a handler returns at once.
        if (!s.thread.joinable() || std::this_thread::get_id() == s.threadId) return;
        s.stopping = true;
        thread = std::move(s.thread);
    }
    s.wake.notify_all();
    // Joined without the lock, because the loop needs it to finish its current callback and to see
    // the stop flag.
    thread.join();
    std::lock_guard lock(s.lock);
    s.queue.clear();
    s.stopping = false;
    s.threadId = {};
    // Settles the tickets of callbacks just cleared from the queue. Settings, units and recorded
    // calls are kept, and the next Enqueue can start a new thread.
    s.finished = s.handedOver;
    ++s.generation;
    s.done.notify_all();
}

}  // namespace Platform
