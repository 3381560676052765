/*
 * Passes queued events and purchases to Firebase Analytics, and turns ad callbacks into impression
 * events. Setup starts the dependency check, PostInit subscribes to the ad callbacks and starts
 * WaitForReady, and that opens the queue once the status is Ready. An ad's parameters are stored
 * by RevenuePaid when its revenue is reported and logged by Hidden when it closes. The main thread
 * and the mediation SDK's thread meet only in Shared, where the status is atomic and the map is
 * guarded by the mutex.
 */
#include "analytics/firebase/FirebaseProvider.h"

#include <functional>

#include "analytics/providers/AnalyticsProviderRegistry.h"
#include "analytics/providers/PurchaseValues.h"
#include "engine/core/OperationCanceledException.h"
#include "foundation/extensions/ObjectExtension.h"
#include "foundation/logging/ZarLog.h"
#include "foundation/tasks/TasksExtensions.h"
#include "platform/firebase/FirebaseAnalytics.h"
#include "platform/firebase/FirebaseApp.h"

namespace Zarvex::Analytics {

using Logging::ZarLog;
using Platform::FirebaseAnalytics;
using Platform::FirebaseParameter;
using Platform::MediationSdk;

void FirebaseProvider::Install() {
    AnalyticsProviderRegistry::Register<FirebaseAnalyticsConfig, FirebaseProvider>(
        FirebaseAnalyticsConfig::CONFIG_TYPE, {CLASS_NAME});
}

const char* FirebaseProvider::StatusName(FirebaseStatus status) {
    switch (status) {
        case FirebaseStatus::CheckingDependencies:
            return "CheckingDependencies";
        case FirebaseStatus::Ready:
            return "Ready";
        case FirebaseStatus::DependenciesCheckFailed:
            return "DependenciesCheckFailed";
        default:
            return "Unknown";
    }
}

FirebaseProvider::FirebaseProvider() = default;

FirebaseProvider::~FirebaseProvider() {
    // Ends the poll and drops the ad handlers. A handler already running holds its own reference
    // to Shared, so it can finish after the provider is gone.
    _readyWait.Cancel();
    Unsubscribe();
}

FirebaseProvider::FirebaseStatus FirebaseProvider::Status() const {
    return _shared->status.load();
}

// ---- set-up ----

void FirebaseProvider::Setup() {
    {
        // Parameters left from an earlier set-up are dropped, so an ad that closes later cannot
        // log them.
        std::lock_guard lock(_shared->lock);
        _shared->lastParameterMap.clear();
    }
    // This must come before PostInit: WaitForReady takes any status other than
    // CheckingDependencies as settled, so Unknown would end the wait at once with an error.
    _shared->status = FirebaseStatus::CheckingDependencies;
    // The check gets its own reference to Shared and never touches the provider, so it can write
    // its result even if the provider has been destroyed meanwhile.
    Tasks::TasksExtensions::HandleBackgroundException(CheckDependencies(_shared));
    AnalyticsProviderOf::Setup();
}

// The SDK completes its check on its worker thread; the status is written where the await
// resumes, on the main thread, which is also where the poll reads it.
Engine::Task<> FirebaseProvider::CheckDependencies(std::shared_ptr<Shared> shared) {
    Platform::FirebaseDependencyStatus result;
    try {
        Engine::Task<Platform::FirebaseDependencyStatus> check =
            Platform::FirebaseApp::CheckAndFixDependenciesAsync();
        result = co_await check;
    } catch (const Engine::OperationCanceledException&) {
        // The status stays at CheckingDependencies, so a WaitForReady still polling it ends
        // through its token instead.
        co_return;  // the run ended first
    }
    if (result == Platform::FirebaseDependencyStatus::Available) {
        shared->status = FirebaseStatus::Ready;
        co_return;
    }
    shared->status = FirebaseStatus::DependenciesCheckFailed;
    ZarLog::Error(LOG_EMITTER_ID, std::string("Could not resolve all Firebase dependencies: ") +
                                      Platform::FirebaseDependencyStatusName(result));
}

void FirebaseProvider::PostInit() {
    // The wait has a source of its own: the set-up's is dropped once PostInit returns, and a
    // poll nobody ends would be left suspended when the engine stops.
    _readyWait.Cancel();
    _readyWait = Engine::CancellationTokenSource();
    Subscribe();
    Tasks::TasksExtensions::HandleBackgroundException(WaitForReady(_readyWait.Token()));
}

Engine::Task<> FirebaseProvider::WaitForReady(Engine::CancellationToken token) {
    // Both are taken before the first await, while the provider is known to exist. Afterwards the
    // status can be read through `shared`, but OpenQueue, Name and LogEmitterId need the provider
    // itself, hence the test of `alive`.
    std::weak_ptr<int> alive = _alive;
    std::shared_ptr<Shared> shared = _shared;
    // Awaited from a local: an owning temporary inside the awaited expression is destroyed
    // twice by this compiler. The condition's plain pointer is kept alive by `shared`.
    Shared* state = shared.get();
    std::function<bool()> checked = [state] {
        return state->status.load() != FirebaseStatus::CheckingDependencies;
    };
    try {
        Engine::Task<Tasks::RESPONSE_TYPE> wait =
            Tasks::TasksExtensions::WaitUntilConditionIsTrue(std::move(checked), STATUS_POLL_MS, token);
        // The response is ignored and the status read afterwards decides. Anything but Ready, even
        // CheckingDependencies, leaves the queue unopened and logs an error.
        co_await wait;
    } catch (const Engine::OperationCanceledException&) {
        co_return;
    }
    // A Reset since, or a newer PostInit, decides instead.
    if (alive.expired() || token.IsCancellationRequested()) co_return;
    FirebaseStatus status = shared->status.load();
    if (status == FirebaseStatus::Ready) {
        OpenQueue();
        co_return;
    }
    ZarLog::Error(LogEmitterId(), "Failed to initialize provider '" + Name() + "'. Firebase status is '" +
                                      StatusName(status) + "'");
}

void FirebaseProvider::Reset() {
    CancelInitInProgressIfAny();
    // The token is cancelled before the queue is locked, so a WaitForReady that resumes later
    // returns early instead of opening the queue again.
    _readyWait.Cancel();
    Unsubscribe();
    LockQueue();
}

void FirebaseProvider::Subscribe() {
    // The handlers capture neither the provider nor a strong reference, so they don't extend the
    // life of Shared. Each call locks it for its own duration, and a callback that arrives after
    // it is gone does nothing.
    std::weak_ptr<Shared> weak = _shared;
    _subscriptions.Subscribe(
        [weak](const std::string& adUnitId, const Platform::MediationAdInfo& adInfo) {
            if (auto shared = weak.lock()) RevenuePaid(*shared, adUnitId, adInfo);
        },
        [weak](const std::string&, const Platform::MediationAdInfo& adInfo) {
            if (auto shared = weak.lock()) Hidden(*shared, adInfo);
        });
}

void FirebaseProvider::Unsubscribe() {
    _subscriptions.Clear();
}

// ---- ad impressions (the mediation SDK's thread) ----

void FirebaseProvider::OnAdRevenuePaidEvent(const std::string& adUnitId,
                                            const Platform::MediationAdInfo& adInfo) {
    RevenuePaid(*_shared, adUnitId, adInfo);
}

void FirebaseProvider::OnAdClosed(const std::string&, const Platform::MediationAdInfo& adInfo) {
    Hidden(*_shared, adInfo);
}

void FirebaseProvider::RevenuePaid(Shared& shared, const std::string& adUnitId,
                                   const Platform::MediationAdInfo& adInfo) {
    // The revenue of the unit's current ad, as the SDK tells it now.
    auto current = MediationSdk::GetAdInfo(adUnitId);
    // Only the revenue comes from the fresh lookup; the other fields come from the callback. If
    // the lookup gives 0.012 and the callback 0.010, 0.012 is logged; with no current ad, 0.010
    // is.
    double revenue = current ? current->revenue : adInfo.revenue;
    Parameters parameters{{"ad_platform", "AppLovin"},
                          {"ad_source", adInfo.networkName},
                          {"ad_unit_name", adInfo.adUnitIdentifier},
                          {"ad_format", adInfo.placement},
                          {"value", revenue},
                          {"currency", "USD"}};
    // A banner is logged as soon as its revenue arrives, without waiting for a close, and never
    // enters the map.
    if (adInfo.adFormat == "BANNER") {
        OnAdClosed(parameters);
        return;
    }
    std::lock_guard lock(shared.lock);
    // The map keeps one entry per ad format, so a second revenue report for a format before its ad
    // closes replaces the first.
    shared.lastParameterMap[adInfo.adFormat] = std::move(parameters);
}

void FirebaseProvider::Hidden(Shared& shared, const Platform::MediationAdInfo& adInfo) {
    Parameters parameters;
    {
        // The entry is moved out and erased under the lock, and logged after the lock is released,
        // so the mutex is not held during the SDK calls. A close without stored revenue logs
        // nothing, and neither does a second close for the same revenue.
        std::lock_guard lock(shared.lock);
        auto found = shared.lastParameterMap.find(adInfo.adFormat);
        if (found == shared.lastParameterMap.end()) return;
        parameters = std::move(found->second);
        shared.lastParameterMap.erase(found);
    }
    OnAdClosed(parameters);
}

void FirebaseProvider::OnAdClosed(const Parameters& parameters) {
    if (parameters.empty()) return;
    FirebaseAnalytics::LogEvent("custom_ad_impression", parameters);
    FirebaseAnalytics::LogEvent("ad_impression", parameters);
}

// ---- records ----

void FirebaseProvider::BridgeProcessor(AnalyticsObject::Item record) {
    switch (record->Type) {
        case AnalyticsItemType::TRANSACTION:
            SendTransaction(*record);
            break;
        case AnalyticsItemType::EVENT:
            SendEvent(*record);
            break;
        // Records of other types are not sent, but they still go back to the pool below.
        default:
            break;
    }
    // The record is given up only after sending, because the senders read it by reference.
    // SendTransaction catches standard exceptions itself, so a bad purchase still reaches this
    // line.
    AnalyticsObject::POOL().ReturnOne(std::move(record));
}

void FirebaseProvider::SendEvent(const AnalyticsObject& record) {
    Parameters parameters;
    parameters.reserve(record.Parameters.size());
    // Values are sent as text, unlike the typed ones in SendTransaction. A value with no text form
    // is sent as an empty string, so its key still appears in the event.
    for (const auto& [key, value] : record.Parameters)
        parameters.emplace_back(key,
                                Extensions::ObjectExtension::ToStringInvariantCulture(value).value_or(""));
    FirebaseAnalytics::LogEvent(record.Key, std::move(parameters));
}

void FirebaseProvider::SendTransaction(const AnalyticsObject& record) {
    try {
        const auto& p = record.Parameters;
        // An exception while this list is built skips LogEvent, so a purchase is never logged with
        // only part of its required fields.
        Parameters parameters{
            {FirebaseAnalytics::ParameterPrice, PurchaseValues::RequireNumber(p, "unit_price")},
            {FirebaseAnalytics::ParameterCurrency, PurchaseValues::RequireText(p, "currency_code")},
            {FirebaseAnalytics::ParameterQuantity, PurchaseValues::RequireInteger(p, "quantity")},
            {FirebaseAnalytics::ParameterItemId, PurchaseValues::RequireText(p, "product_id")}};
        // The transaction id is optional. The pointer form of any_cast gives null for a value that
        // is not a std::string, so such an id is left out without failing the purchase.
        if (auto* id = p.Find("iap_transaction_id"))
            if (auto* text = std::any_cast<std::string>(id))
                parameters.emplace_back(FirebaseAnalytics::ParameterTransactionId, *text);
        FirebaseAnalytics::LogEvent(FirebaseAnalytics::EventPurchase, std::move(parameters));
    } catch (const std::exception& failure) {
        ZarLog::Error(LOG_EMITTER_ID, failure.what());
    }
}

}  // namespace Zarvex::Analytics
