/*
 * Drives the loads and displays of one ad type on top of a provider. A display goes from
 * SafelyDisplayAd to DisplayAd, which has LoadBeforeDisplay make an ad ready, then shows it and
 * reports the outcome; a load runs as a back-off loop that calls AttemptToLoadAd for each try. The
 * methods are coroutines that can resume after the mechanism is destroyed, so they hold a weak
 * pointer to _life and check it after an await before touching members. Each step is reported
 * through AdsEvents.
 */
#include "ads/mechanisms/AdTypeMechanism.h"

#include <mutex>

#include "ads/AdsManager.h"
#include "ads/config/AdsConfigProvider.h"
#include "ads/config/LoadingConfigTemplate.h"
#include "ads/core/AbstractAdsProvider.h"
#include "ads/funnel/AdsEvents.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/Tasks.h"
#include "engine/core/Time.h"
#include "foundation/logging/ZarLog.h"
#include "playerdata/backend/ExponentialBackOffAsync.h"
#include "playerdata/backend/Uuid.h"

namespace Zarvex::Ads {

namespace {

// Guards NetworkSource, which may be set and read from different threads.
std::mutex& SourceLock() {
    static std::mutex lock;
    return lock;
}

std::function<bool()>& NetworkSource() {
    static std::function<bool()> source;
    return source;
}

}  // namespace

// Keeps plain pointers to the manager and the provider, so both must outlive this object. The
// back-off's callback captures `this` as well.
AdTypeMechanism::AdTypeMechanism(AD_TYPE type, AdsManager& adsManager, AbstractAdsProvider& provider,
                                 const LoadingConfigTemplate& loadingConfig)
    : _selfType(type), _adsManager(&adsManager), _providerInstance(&provider) {
    _loadingBackOff = std::make_unique<BackOff::ExponentialBackOffAsync>(
        [this](const std::string& loopId, int attemptIndex) { return AttemptToLoadAd(loopId, attemptIndex); },
        loadingConfig.InitialTimeToWaitInSeconds(), loadingConfig.MaximumTimeToWaitInSeconds(),
        loadingConfig.Multiplier(), WholeSecondsToMilliseconds(loadingConfig.TimeoutDelayInSeconds()),
        loadingConfig.MaximumRepetition());
}

// Defined here, where ExponentialBackOffAsync is a complete type that the unique_ptr can delete.
AdTypeMechanism::~AdTypeMechanism() = default;

// An empty function brings back the platform's own reachability check.
void AdTypeMechanism::SetNetworkReachableSource(std::function<bool()> source) {
    std::lock_guard<std::mutex> guard(SourceLock());
    NetworkSource() = std::move(source);
}

bool AdTypeMechanism::IsNetworkReachable() {
    std::function<bool()> source;
    {
        // Only the copy is made under the lock. The source is called after its release, so it may
        // itself set a new source without a deadlock.
        std::lock_guard<std::mutex> guard(SourceLock());
        source = NetworkSource();
    }
    if (source) return source();
    return Engine::SystemInfo::InternetReachability() !=
           Engine::SystemInfo::NetworkReachability::NotReachable;
}

std::string AdTypeMechanism::NewFunnelId() {
    return Api::Uuid::NewHex();
}

double AdTypeMechanism::GameTime() const {
    return _adsManager->GameTime();
}

double AdTypeMechanism::RealTime() {
    return Engine::Time::realtimeSinceStartup();
}

// Turns any exception from a provider call into a FAILURE_RETRYABLE response with a message, so
// callers handle one kind of failure. `call` is taken by value because it must live in the
// coroutine frame while its task is awaited.
Engine::Task<AdResponse> AdTypeMechanism::Guarded(std::function<Engine::Task<AdResponse>()> call,
                                                  std::string what) {
    std::string reason;
    try {
        co_return co_await call();
    } catch (const Engine::OperationCanceledException&) {
        reason = what + " was cancelled";
    } catch (...) {
        reason = what + " failed: " + Engine::TaskBase::Describe(std::current_exception());
    }
    Logging::ZarLog::Error(LOG_EMITTER_ID, reason);
    AdResponse response(AD_STATUS::FAILURE_RETRYABLE);
    response.errorMessage = reason;
    co_return response;
}

// Maps the loop's result: true is SUCCESS, false is FAILURE_DEFINITE, and an exception is
// FAILURE_RETRYABLE.
Engine::Task<AD_STATUS> AdTypeMechanism::LoadAd() {
    std::weak_ptr<int> life = _life;
    bool succeeded = false;
    try {
        succeeded = co_await _loadingBackOff->Start();
    } catch (...) {
        // The message reads _selfType, so it is built only while the object still exists.
        if (!life.expired())
            Logging::ZarLog::Error(LOG_EMITTER_ID,
                                   "The loading loop of " + AdTypeName(_selfType) +
                                       " failed: " + Engine::TaskBase::Describe(std::current_exception()));
        co_return AD_STATUS::FAILURE_RETRYABLE;
    }
    co_return succeeded ? AD_STATUS::SUCCESS : AD_STATUS::FAILURE_DEFINITE;
}

// One try of the loading loop. `loopId` serves as the funnel id for all tries, so they share one
// load clock.
Engine::Task<BackOff::AsyncResult> AdTypeMechanism::AttemptToLoadAd(std::string loopId, int attemptIndex) {
    std::weak_ptr<int> life = _life;
    // Only the first try sets the start time, so `elapsed` below spans the whole loop: started at
    // 10 with the third try ending at 25, it is 15.
    if (attemptIndex == 0) {
        _startLoadTime = GameTime();
        AdsEvents::StartLoadAd(_selfType, loopId);
    }
    AdsEvents::RetryLoadAd(_selfType, loopId, attemptIndex);
    AdResponse response =
        co_await Guarded([this] { return LoadFromProvider(); }, "The " + AdTypeName(_selfType) + " load");
    if (life.expired()) co_return BackOff::AsyncResult::FAILED_DEFINITE;
    // The object may also go away during this pause, hence the second check.
    co_await Engine::Tasks::Delay(100);
    if (life.expired()) co_return BackOff::AsyncResult::FAILED_DEFINITE;
    // The provider's own loaded state decides the outcome; the response's status is only compared
    // with it.
    _isAdLoaded = IsProviderAdLoaded();
    AnalyticsMap parameters = response.ToDictionary(true);
    parameters["retry"] = attemptIndex;
    // True when the back-off has moved on during the awaits, for example when try 1 ends while the
    // loop is already at 2.
    parameters["timed_out"] = attemptIndex != _loadingBackOff->RepetitionIndex();
    // True when the two disagree, such as a successful response with no ad loaded.
    parameters["load_status_discrepancy"] = Game::Ports::IsSuccess(response.status) != _isAdLoaded;
    float elapsed = static_cast<float>(GameTime() - _startLoadTime);
    if (_isAdLoaded) {
        AdsEvents::SuccessLoadAd(_selfType, loopId, elapsed, &parameters);
        co_return BackOff::AsyncResult::SUCCEEDED;
    }
    AdsEvents::FailedLoadAd(_selfType, loopId, response.errorMessage.value_or(""), elapsed, &parameters);
    // Retryable, so the back-off decides whether to go on; the definite failures above are for a
    // destroyed mechanism.
    co_return BackOff::AsyncResult::FAILED_RETRYABLE;
}

// Repeated calls within RepeatGuardSeconds of the last accepted one get that display's task and
// start no second display, even if it has already finished.
Engine::Task<AdResponse> AdTypeMechanism::SafelyDisplayAd(std::string funnelId, std::string location,
                                                          AdContext context) {
    double now = RealTime();
    // A negative start time means no display yet. Spam does not move _startDisplayTime, so steady
    // tapping cannot extend the window.
    if (_startDisplayTime >= 0 && now - _startDisplayTime <= RepeatGuardSeconds && _displayTask.IsValid()) {
        // Counts repeats since the accepted call: the third call in the window reports 2.
        ++_nbSpams;
        if (!context) context = std::make_shared<AnalyticsMap>();
        (*context)["nb_spams"] = _nbSpams;
        AdsEvents::SpammingDisplayAd(_selfType, funnelId, location, context.get());
        return _displayTask;
    }
    _startDisplayTime = now;
    _nbSpams = 0;
    _displayTask = DisplayAd(std::move(funnelId), std::move(location), std::move(context));
    return _displayTask;
}

bool AdTypeMechanism::ShouldDisplay() {
    return _adsManager->IsInitialized();
}

// Creates the context when it is null; DisplayAd depends on this, as it dereferences the context
// from here on.
AdContext AdTypeMechanism::GetShouldDisplayContext(AdContext context) {
    if (!context) context = std::make_shared<AnalyticsMap>();
    (*context)["ads_manager_initialized"] = _adsManager->IsInitialized();
    return context;
}

Engine::Task<AdResponse> AdTypeMechanism::DisplayAd(std::string funnelId, std::string location,
                                                    AdContext context) {
    std::weak_ptr<int> life = _life;
    // Settled before the first event, so all steps of this display share one id.
    if (funnelId.empty()) funnelId = NewFunnelId();
    context = GetShouldDisplayContext(std::move(context));
    AdsEvents::RequestDisplayAd(_selfType, funnelId, location, context.get());
    // Ends the funnel after the request step alone, with no failure event.
    if (!ShouldDisplay()) co_return AdResponse(AD_STATUS::FAILURE_RETRYABLE);
    AdsEvents::ShouldDisplayAd(_selfType, funnelId, location, context.get());

    AD_STATUS status = co_await LoadBeforeDisplay(funnelId, location, context);
    if (life.expired()) co_return AdResponse(AD_STATUS::FAILURE_RETRYABLE);
    if (!Game::Ports::IsSuccess(status)) co_return AdResponse(status);
    AdsEvents::StartDisplayAd(_selfType, funnelId, location, context.get());

    AbstractAdMechanism* unit = _providerInstance->GetAdMechanism(_selfType);
    int paidSubscription = 0;
    if (unit) {
        // The callback captures copies and the shared context, not `this`, so it does not depend
        // on the mechanism's lifetime.
        AD_TYPE type = _selfType;
        paidSubscription =
            unit->SubscribeOnAdPaid([type, funnelId, location, context](const AdResponse& paid) {
                // Merges into the context the later steps also send, so they carry the payment
                // details too.
                MergeWithoutReplacing(*context, paid.ToDictionary(true));
                AdsEvents::PaidDisplayAd(type, funnelId, location, context.get());
                AdsManager::TriggerOnAdPaid(type, paid);
            });
    }
    // Capturing by reference works because the locals stay in this coroutine's frame until the
    // await ends.
    AdResponse response = co_await Guarded([&] { return DisplayAdFromProvider(location, funnelId, context); },
                                           "The " + AdTypeName(_selfType) + " display");
    // Comes before the life check so that the subscription ends even if the mechanism has gone; it
    // needs only locals.
    if (unit) unit->UnsubscribeOnAdPaid(paidSubscription);
    if (life.expired()) co_return response;

    MergeWithoutReplacing(*context, response.ToDictionary(false));
    if (Game::Ports::IsSuccess(response.status))
        AdsEvents::SuccessDisplayAd(_selfType, funnelId, location, context.get());
    else
        AdsEvents::FailedDisplayAd(_selfType, funnelId, response.errorMessage.value_or(""), location,
                                   context.get());
    // Rewarded ads get a second event after the success one: SUCCESS_REWARD means the reward was
    // earned, plain SUCCESS that it was skipped.
    if (_selfType == AD_TYPE::REWARDED) {
        if (response.status == AD_STATUS::SUCCESS_REWARD)
            AdsEvents::GotRewardForDisplayAd(_selfType, funnelId, location, context.get());
        else if (response.status == AD_STATUS::SUCCESS)
            AdsEvents::SkippedDisplayAd(_selfType, funnelId, location, context.get());
    }
    co_return response;
}

// Returns SUCCESS at once if an ad is loaded, otherwise waits for a load for at most
// loadingScreenMaxTime seconds.
Engine::Task<AD_STATUS> AdTypeMechanism::LoadBeforeDisplay(std::string funnelId, std::string location,
                                                           AdContext context) {
    std::weak_ptr<int> life = _life;
    _isAdLoaded = IsProviderAdLoaded();
    if (_isAdLoaded) {
        AdsEvents::ReadyDisplayAd(_selfType, funnelId, location, context.get());
        co_return AD_STATUS::SUCCESS;
    }
    // Called before the checks below, so a display that gives up as not ready has still asked for
    // a load.
    Engine::Task<AD_STATUS> load = LoadAd();
    float maxTime = AdsConfigProvider::Instance()->loadingScreenMaxTime;
    // Written as !(maxTime > 0) so that NaN counts as no waiting time, like 0 and negative values.
    if (!IsNetworkReachable() || !(maxTime > 0)) {
        AdsEvents::NotReadyDisplayAd(_selfType, "Not Loaded and won't load", funnelId, location,
                                     context.get());
        co_return AD_STATUS::FAILURE_RETRYABLE;
    }
    AdsEvents::StartLoadBeforeDisplayAd(_selfType, funnelId, location, context.get());
    Engine::Task<> delay = Engine::Tasks::Delay(WholeSecondsToMilliseconds(maxTime));
    // Resumes with whichever task ends first. When the delay wins, the load is not cancelled here.
    Engine::TaskBase first = co_await Engine::Tasks::WhenAny(load, delay);
    if (life.expired()) co_return AD_STATUS::FAILURE_RETRYABLE;
    // Result() is read only after a successful completion; a load that ended any other way falls
    // to the next branch.
    if (first == load && load.IsCompletedSuccessfully()) {
        AD_STATUS status = load.Result();
        if (status == AD_STATUS::SUCCESS) {
            AdsEvents::SuccessLoadBeforeDisplayAd(_selfType, funnelId, location, context.get());
            co_return AD_STATUS::SUCCESS;
        }
        AdsEvents::FailedLoadBeforeDisplayAd(_selfType, funnelId, "Loading Failed", location, context.get());
        // Passes on the loop's own status, so FAILURE_DEFINITE reaches the caller of DisplayAd.
        co_return status;
    }
    if (first == load) {
        AdsEvents::FailedLoadBeforeDisplayAd(_selfType, funnelId, "Loading Failed", location, context.get());
        co_return AD_STATUS::FAILURE_RETRYABLE;
    }
    // Here the delay finished first.
    AdsEvents::FailedLoadBeforeDisplayAd(_selfType, funnelId, "Timed Out", location, context.get());
    co_return AD_STATUS::FAILURE_RETRYABLE;
}

}  // namespace Zarvex::Ads
