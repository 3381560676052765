#pragma once
#include "ads/applovin/AdMechanism.h"
#include "ads/config/BannerPosition.h"

namespace Zarvex::Ads {

// The banner ad unit. The SDK's expanded callback counts as the banner shown and collapsed as
// hidden. A shown banner's display answer stays until a hide, so a second show without a hide
// answers the first one and makes no SDK call.
class BannerMechanism : public AdMechanism {
public:
    BannerMechanism(std::string adId, BannerPosition position);
    bool IsReady() override { return _isReady; }
    Engine::Task<AdResponse> Hide();
    int SubscribeClicked(std::function<void()> handler) { return _clicked.Subscribe(std::move(handler)); }
    void UnsubscribeClicked(int id) { _clicked.Unsubscribe(id); }

protected:
    void LoadAdFromSdk() override;
    void DisplayFromSdk() override;
    void OnDisplayed() override;
    void OnDismissed(const AdInfo& adInfo, double arrivedAt) override;

private:
    void OnClickedEvent(const AdInfo& adInfo);

    BannerPosition _position;
    bool _isReady = false;
    std::optional<Engine::TaskCompletionSource<AdResponse>> _hideTcs;
    SubscriberList<> _clicked;
};

}  // namespace Zarvex::Ads
