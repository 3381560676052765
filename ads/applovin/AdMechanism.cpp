/*
 * Connects the SDK callbacks of one ad unit to tasks and analytics events. Load and Display each
 * hand out the task of a completion source, which a later callback completes. The Listen methods
 * keep only callbacks for the own ad id and move them to the main thread, where the event methods
 * settle the sources and report to SDKEvents. A weak reference to _life stops posted work once the
 * mechanism is destroyed.
 */
#include "ads/applovin/AdMechanism.h"

#include "ads/applovin/ApplovinProvider.h"
#include "ads/funnel/SDKEvents.h"
#include "engine/core/Debug.h"
#include "engine/core/MainThread.h"
#include "engine/core/Tasks.h"
#include "engine/core/Time.h"

namespace Zarvex::Ads {

namespace {

AdResponse Refusal(AD_STATUS status, const char* message) {
    AdResponse response(status);
    response.errorMessage = message;
    return response;
}

}  // namespace

AdMechanism::AdMechanism(std::string adId, AD_TYPE adType) : _adId(std::move(adId)), _adType(adType) {}

AdMechanism::~AdMechanism() {
    // Expires _life before unsubscribing, so callbacks already posted to the main thread are
    // dropped when they run.
    _life.reset();
    for (auto& unsubscribe : _unsubscribers) unsubscribe();
}

int AdMechanism::SubscribeStarted(std::function<void()> handler) {
    return _started.Subscribe(std::move(handler));
}

void AdMechanism::UnsubscribeStarted(int id) {
    _started.Unsubscribe(id);
}

void AdMechanism::Post(std::function<void()> action) const {
    Engine::PostToMainThread([life = std::weak_ptr<int>(_life), action = std::move(action)] {
        if (!life.expired()) action();
    });
}

// The ad id is copied into the callback, so the filter reads no member on whatever thread the SDK
// calls from. The life check waits until the main thread, as the mechanism may be destroyed
// between arrival and the posted call. The ad info is copied for the same delay.
void AdMechanism::Listen(Sdk::AdEvent& event, OnAd handler) {
    std::weak_ptr<int> life = _life;
    std::string adId = _adId;
    int id = event.Add([this, life, adId, handler](const std::string& adUnitId, const AdInfo& adInfo) {
        if (adUnitId != adId) return;
        Engine::PostToMainThread([this, life, handler, adInfo] {
            if (!life.expired()) (this->*handler)(adInfo);
        });
    });
    // The event is captured by reference, so it must outlive this mechanism, whose destructor runs
    // the removal.
    AddUnsubscriber([&event, id] { event.Remove(id); });
}

void AdMechanism::ListenDismissed(Sdk::AdEvent& event) {
    std::weak_ptr<int> life = _life;
    std::string adId = _adId;
    int id = event.Add([this, life, adId](const std::string& adUnitId, const AdInfo& adInfo) {
        if (adUnitId != adId) return;
        // Stamped here, so the hop to the main thread does not lengthen the ad.
        double arrivedAt = Engine::Time::realtimeSinceStartup();
        Engine::PostToMainThread([this, life, adInfo, arrivedAt] {
            if (!life.expired()) OnDismissedEvent(adInfo, arrivedAt);
        });
    });
    AddUnsubscriber([&event, id] { event.Remove(id); });
}

void AdMechanism::ListenLoadFailed(Sdk::FormatCallbacks& callbacks) {
    std::weak_ptr<int> life = _life;
    std::string adId = _adId;
    auto& event = callbacks.OnLoadFailed;
    int id = event.Add([this, life, adId](const std::string& adUnitId, const ErrorInfo& errorInfo) {
        if (adUnitId != adId) return;
        Engine::PostToMainThread([this, life, errorInfo] {
            if (!life.expired()) OnFailedToLoadEvent(errorInfo);
        });
    });
    AddUnsubscriber([&event, id] { event.Remove(id); });
}

void AdMechanism::ListenDisplayFailed(Sdk::FormatCallbacks& callbacks) {
    std::weak_ptr<int> life = _life;
    std::string adId = _adId;
    auto& event = callbacks.OnDisplayFailed;
    int id = event.Add(
        [this, life, adId](const std::string& adUnitId, const ErrorInfo& errorInfo, const AdInfo& adInfo) {
            if (adUnitId != adId) return;
            Engine::PostToMainThread([this, life, errorInfo, adInfo] {
                if (!life.expired()) OnFailedToDisplayEvent(errorInfo, adInfo);
            });
        });
    AddUnsubscriber([&event, id] { event.Remove(id); });
}

// While a load is pending, every caller gets the same task and the SDK is asked once. An empty ad
// id is a definite failure, since a retry cannot change it.
Engine::Task<AdResponse> AdMechanism::Load() {
    if (_adId.empty())
        return Engine::Tasks::FromResult(Refusal(AD_STATUS::FAILURE_DEFINITE, "Ad Id is null"));
    if (IsReady()) return Engine::Tasks::FromResult(AdResponse(AD_STATUS::SUCCESS));
    if (_loadTcs) return _loadTcs->GetTask();
    _loadTcs.emplace();
    // Taken before the SDK call, so the task is still at hand should the source be dropped during
    // that call.
    Engine::Task<AdResponse> task = _loadTcs->GetTask();
    LoadAdFromSdk();
    return task;
}

Engine::Task<AdResponse> AdMechanism::Display() {
    if (_adId.empty())
        return Engine::Tasks::FromResult(Refusal(AD_STATUS::FAILURE_DEFINITE, "Ad Id is null"));
    // Readiness is tested before joining, so a second Display during a show shares its task only
    // while IsReady still holds; otherwise it is refused.
    if (!IsReady())
        return Engine::Tasks::FromResult(Refusal(AD_STATUS::FAILURE_RETRYABLE, "Ad is not ready"));
    if (_displayTcs) return _displayTcs->GetTask();
    _displayTcs.emplace();
    Engine::Task<AdResponse> task = _displayTcs->GetTask();
    // The load source stays set after a success. Dropping it as the ad is used lets the next Load
    // make a new request instead of returning the old result.
    _loadTcs.reset();
    DisplayFromSdk();
    return task;
}

void AdMechanism::OnDisplayed() {
    _started.Raise();
}

void AdMechanism::OnDismissed(const AdInfo& adInfo, double /*arrivedAt*/) {
    if (!_displayTcs) return;
    // The source is moved out and cleared before it is completed: a continuation that calls
    // Display again at once must not find the finished display and join it.
    auto display = std::move(*_displayTcs);
    _displayTcs.reset();
    display.TrySetResult(ApplovinProvider::ConvertFromAdInfo(adInfo, AD_STATUS::SUCCESS));
}

void AdMechanism::OnLoadedEvent(const AdInfo& adInfo) {
    AdResponse response = ApplovinProvider::ConvertFromAdInfo(adInfo, AD_STATUS::SUCCESS);
    if (_loadTcs) _loadTcs->TrySetResult(response);
    AnalyticsMap parameters = response.ToDictionary(true);
    SDKEvents::OnLoadSuccessEvent(_adType, &parameters);
}

// Every load failure counts as retryable, whatever status the conversion gave. Unlike a success it
// clears _loadTcs, so the next Load asks the SDK again.
void AdMechanism::OnFailedToLoadEvent(const ErrorInfo& errorInfo) {
    AdResponse response = ApplovinProvider::ConvertFromErrorInfo(errorInfo);
    response.status = AD_STATUS::FAILURE_RETRYABLE;
    if (_loadTcs) {
        auto load = std::move(*_loadTcs);
        _loadTcs.reset();
        load.TrySetResult(response);
    }
    Engine::Debug::LogWarning(response.ToString());
    AnalyticsMap parameters = response.ToDictionary(true);
    SDKEvents::OnLoadFailedEvent(_adType, &parameters);
}

void AdMechanism::OnDisplayedEvent(const AdInfo& adInfo) {
    OnDisplayed();
    AnalyticsMap parameters = ApplovinProvider::ConvertFromAdInfo(adInfo).ToDictionary(true);
    SDKEvents::OnDisplayStartedEvent(_adType, &parameters);
}

void AdMechanism::OnAdClickedEvent(const AdInfo& adInfo) {
    ClickedFromSdk();
    AnalyticsMap parameters = ApplovinProvider::ConvertFromAdInfo(adInfo).ToDictionary(true);
    SDKEvents::OnDisplayClickedEvent(_adType, &parameters);
}

void AdMechanism::OnPaidEvent(const AdInfo& adInfo) {
    AdResponse response = ApplovinProvider::ConvertFromAdInfo(adInfo);
    TriggerOnAdPaid(response);
    AnalyticsMap parameters = response.ToDictionary(true);
    SDKEvents::OnDisplayPaidEvent(_adType, &parameters);
}

void AdMechanism::OnDismissedEvent(const AdInfo& adInfo, double arrivedAt) {
    OnDismissed(adInfo, arrivedAt);
    AnalyticsMap parameters = ApplovinProvider::ConvertFromAdInfo(adInfo).ToDictionary(true);
    SDKEvents::OnDisplaySuccessEvent(_adType, &parameters);
}

void AdMechanism::OnFailedToDisplayEvent(const ErrorInfo& errorInfo, const AdInfo& adInfo) {
    AdResponse error = ApplovinProvider::ConvertFromErrorInfo(errorInfo);
    error.status = AD_STATUS::FAILURE_RETRYABLE;
    AnalyticsMap parameters = error.ToDictionary(true);
    // The error's record holds the ad's keys without values: those take the ad's.
    for (auto& [key, value] : ApplovinProvider::ConvertFromAdInfo(adInfo).ToDictionary(true)) {
        // Fills gaps without overwriting the error's values. If the error has a empty and b = 3,
        // and the ad has a = 7, b = 4 and c = 5, the result is a = 7, b = 3 and c = 5.
        auto found = parameters.find(key);
        if (found == parameters.end())
            parameters.emplace(key, value);
        else if (!found->second.has_value())
            found->second = value;
    }
    if (_displayTcs) {
        auto display = std::move(*_displayTcs);
        _displayTcs.reset();
        display.TrySetResult(error);
    }
    Engine::Debug::LogWarning(_adId + " => " + errorInfo.message);
    SDKEvents::OnDisplayFailedEvent(_adType, &parameters);
}

}  // namespace Zarvex::Ads
