/*
 * Carries a provider through its set-up and passes records to its destination through a queue.
 * Init stores the config, runs Setup until it has succeeded once, and then calls PostInit, where
 * the subclass opens the queue. SendAnalyticsMessage puts a copy into that queue, which hands
 * records on to the subclass's BridgeProcessor.
 */
#include "analytics/providers/AnalyticsProvider.h"

#include "analytics/providers/IAnalyticsEventEmitter.h"
#include "analytics/providers/IAnalyticsPropertyEmitter.h"
#include "analytics/providers/IAnalyticsTransactionEmitter.h"
#include "foundation/logging/ZarLog.h"

namespace Zarvex::Analytics {

AnalyticsProvider::AnalyticsProvider()
    : _queueManager([this](AnalyticsObject::Item record) { BridgeProcessor(std::move(record)); }, true) {}

// The marker interfaces are not bases of this class, so the cast looks at the concrete object: a
// subclass takes events simply by also inheriting the marker.
bool AnalyticsProvider::CanSendEvent() const {
    return dynamic_cast<const IAnalyticsEventEmitter*>(this) != nullptr;
}
bool AnalyticsProvider::CanSendProperty() const {
    return dynamic_cast<const IAnalyticsPropertyEmitter*>(this) != nullptr;
}
bool AnalyticsProvider::CanSendTransaction() const {
    return dynamic_cast<const IAnalyticsTransactionEmitter*>(this) != nullptr;
}

void AnalyticsProvider::Init(std::shared_ptr<AnalyticsConfigTemplate> config) {
    // A source exists once GetInitCancellationToken has been called and until it is cancelled or
    // cleared; an Init that finds none skips the reset.
    if (_initCancellationTokenSource) {
        CancelInitInProgressIfAny();
        Reset();
    }
    if (!config) {
        Logging::ZarLog::Error(LogEmitterId(), "Failed to initialize provider '" + Name() +
                                                   "'. AnalyticsConfigTemplate instance is null!");
        return;
    }
    _configuration = std::move(config);
    if (!_hasBeenSetup) {
        Setup();
        // Success shows in the flag alone. An override that does not reach the base Setup leaves
        // it false, so the next Init tries again.
        if (!_hasBeenSetup) {
            Logging::ZarLog::Error(LogEmitterId(),
                                   "Failed to initialize provider '" + Name() + "'. Setup has failed!");
            return;
        }
    }
    PostInit();
    ClearInitCancellationToken();
}

void AnalyticsProvider::SendAnalyticsMessage(const AnalyticsObject& record) {
    // Cloning leaves the caller's record untouched and lets several providers queue the same one,
    // each owning its copy.
    _queueManager.AddToQueue(record.Clone());
}

Engine::CancellationToken AnalyticsProvider::GetInitCancellationToken() {
    if (!_initCancellationTokenSource) _initCancellationTokenSource.emplace();
    return _initCancellationTokenSource->Token();
}

void AnalyticsProvider::CancelInitInProgressIfAny() {
    if (!_initCancellationTokenSource) return;
    _initCancellationTokenSource->Cancel();
    _initCancellationTokenSource.reset();
}

void AnalyticsProvider::ClearInitCancellationToken() {
    _initCancellationTokenSource.reset();
}

}  // namespace Zarvex::Analytics
