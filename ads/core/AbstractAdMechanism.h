#pragma once
#include "ads/core/AdResponse.h"
#include "ads/core/SubscriberList.h"

namespace Zarvex::Ads {

// The provider-side unit of one ad type; the provider raises its paid event when the SDK
// reports the revenue of an impression.
class AbstractAdMechanism {
public:
    using OnAdDisplayPaid = SubscriberList<const AdResponse&>::Handler;

    virtual ~AbstractAdMechanism() = default;
    int SubscribeOnAdPaid(OnAdDisplayPaid handler) { return _onAdPaid.Subscribe(std::move(handler)); }
    void UnsubscribeOnAdPaid(int id) { _onAdPaid.Unsubscribe(id); }

protected:
    void TriggerOnAdPaid(const AdResponse& adResponse) { _onAdPaid.Raise(adResponse); }

private:
    SubscriberList<const AdResponse&> _onAdPaid;
};

}  // namespace Zarvex::Ads
