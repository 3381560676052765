#pragma once
#include <memory>
#include <optional>
#include <string>

#include "analytics/providers/AnalyticsConfigTemplate.h"
#include "analytics/record/AnalyticsObject.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/CancellationTokenSource.h"
#include "foundation/batching/TriggeredQueueManager.h"

namespace Zarvex::Analytics {

// The bridge between the hub and one analytics destination. Records handed to it wait in its own
// queue, locked until the destination is ready; Setup runs once per process, PostInit after every
// Init. Main thread.
class AnalyticsProvider {
public:
    AnalyticsProvider();
    virtual ~AnalyticsProvider() = default;
    AnalyticsProvider(const AnalyticsProvider&) = delete;
    AnalyticsProvider& operator=(const AnalyticsProvider&) = delete;

    virtual bool IsReady() const = 0;
    virtual std::string Name() const = 0;
    virtual std::string LogEmitterId() const { return Name() + "Provider"; }
    virtual bool CanRunOnPlatform() const = 0;
    // Stops the provider: locks its queue and drops its SDK subscriptions.
    virtual void Reset() = 0;
    virtual void SetUserConsent(bool) {}

    // Which kinds of record it takes, from the marker interfaces it implements.
    bool CanSendEvent() const;
    bool CanSendProperty() const;
    bool CanSendTransaction() const;
    bool HasBeenSetup() const { return _hasBeenSetup; }

    // The set-up sequence: a running set-up is cancelled (and the provider reset); without a
    // config the queue stays locked; Setup once; then PostInit.
    void Init(std::shared_ptr<AnalyticsConfigTemplate> config);
    // Queues the provider's own copy of the record.
    void SendAnalyticsMessage(const AnalyticsObject& record);
    std::size_t QueuedCount() const { return _queueManager.Count(); }
    bool IsQueueLocked() const { return _queueManager.IsLocked(); }

    Engine::CancellationToken GetInitCancellationToken();
    void CancelInitInProgressIfAny();
    void ClearInitCancellationToken();

    const std::shared_ptr<AnalyticsConfigTemplate>& configuration() const { return _configuration; }

protected:
    // Sends one record; gets the record's ownership, so it goes back to the pool when done.
    virtual void BridgeProcessor(AnalyticsObject::Item record) = 0;
    // Overrides start their SDK first and call the base only on success.
    virtual void Setup() { _hasBeenSetup = true; }
    // Opens the queue when the SDK is ready (a wait for it runs in the background).
    virtual void PostInit() = 0;

    bool OpenQueue() { return _queueManager.TryUnlockQueue(); }
    void LockQueue() { _queueManager.ReLockQueue(); }

private:
    Batching::TriggeredQueueManager<AnalyticsObject::Item> _queueManager;
    std::shared_ptr<AnalyticsConfigTemplate> _configuration;
    std::optional<Engine::CancellationTokenSource> _initCancellationTokenSource;
    bool _hasBeenSetup = false;
};

// A provider with its own config type.
template <class T>
class AnalyticsProviderOf : public AnalyticsProvider {
public:
    std::shared_ptr<T> Config() const { return std::dynamic_pointer_cast<T>(configuration()); }
    bool HasConfig() const { return Config() != nullptr; }
};

}  // namespace Zarvex::Analytics
