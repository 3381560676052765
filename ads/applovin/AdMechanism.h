#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/core/AbstractAdMechanism.h"
#include "ads/core/AdResponse.h"
#include "ads/core/SubscriberList.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "game/ports/AD_TYPE.h"
#include "platform/mediation/MediationSdk.h"

namespace Zarvex::Ads {

// One ad unit of the mediation SDK: turns its load, show and hide calls and its callbacks into
// tasks of AdResponse and into the SDK funnel events. The SDK calls back on its own thread; each
// callback is stamped with the engine's real time there and handed to the main thread before it
// touches any completion, time or flag. Everything else runs on the main thread.
class AdMechanism : public AbstractAdMechanism {
public:
    using AD_TYPE = Game::Ports::AD_TYPE;
    using Sdk = Platform::MediationSdk;
    using AdInfo = Platform::MediationAdInfo;
    using ErrorInfo = Platform::MediationErrorInfo;

    AdMechanism(std::string adId, AD_TYPE adType);
    ~AdMechanism() override;
    AdMechanism(const AdMechanism&) = delete;
    AdMechanism& operator=(const AdMechanism&) = delete;

    virtual int SubscribeStarted(std::function<void()> handler);
    virtual void UnsubscribeStarted(int id);
    virtual bool IsReady() = 0;

    Engine::Task<AdResponse> Load();
    Engine::Task<AdResponse> Display();
    const std::string& AdId() const { return _adId; }
    AD_TYPE AdType() const { return _adType; }

protected:
    virtual void LoadAdFromSdk() = 0;
    virtual void DisplayFromSdk() = 0;
    virtual void ClickedFromSdk() {}
    virtual void OnDisplayed();
    // `arrivedAt`: the engine's real time when the SDK delivered the callback.
    virtual void OnDismissed(const AdInfo& adInfo, double arrivedAt);

    // The SDK's callbacks, on the main thread.
    void OnLoadedEvent(const AdInfo& adInfo);
    void OnFailedToLoadEvent(const ErrorInfo& errorInfo);
    void OnDisplayedEvent(const AdInfo& adInfo);
    void OnAdClickedEvent(const AdInfo& adInfo);
    void OnPaidEvent(const AdInfo& adInfo);
    void OnDismissedEvent(const AdInfo& adInfo, double arrivedAt);
    void OnFailedToDisplayEvent(const ErrorInfo& errorInfo, const AdInfo& adInfo);

    // Subscribes a handler of this unit's main-thread side to an SDK callback; the subscription
    // ends with the unit. Callbacks of other ad units of the format are ignored.
    using OnAd = void (AdMechanism::*)(const AdInfo&);
    void Listen(Sdk::AdEvent& event, OnAd handler);
    void ListenDismissed(Sdk::AdEvent& event);
    void ListenLoadFailed(Sdk::FormatCallbacks& callbacks);
    void ListenDisplayFailed(Sdk::FormatCallbacks& callbacks);
    // Runs `action` on the main thread while the unit lives.
    void Post(std::function<void()> action) const;
    void AddUnsubscriber(std::function<void()> unsubscribe) {
        _unsubscribers.push_back(std::move(unsubscribe));
    }
    std::weak_ptr<int> Life() const { return _life; }

    std::string _adId;
    AD_TYPE _adType;
    std::optional<Engine::TaskCompletionSource<AdResponse>> _loadTcs;
    std::optional<Engine::TaskCompletionSource<AdResponse>> _displayTcs;
    SubscriberList<> _started;

private:
    std::vector<std::function<void()>> _unsubscribers;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Zarvex::Ads
