#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/mediation/MediationAdInfo.h"
#include "platform/mediation/MediationSdk.h"

namespace Zarvex::Analytics {

// What the analytics bridges follow of the mediation SDK: the revenue-paid callbacks of
// interstitials, rewarded ads, banners and medium rectangles, and the hidden callbacks of
// interstitials and rewarded ads. Handlers run on the SDK's callback thread. Every
// subscription is dropped by Clear and when this goes.
class AdRevenueSubscriptions {
public:
    using Handler = std::function<void(const std::string& adUnitId, const Platform::MediationAdInfo& adInfo)>;

    AdRevenueSubscriptions() = default;
    ~AdRevenueSubscriptions() { Clear(); }
    AdRevenueSubscriptions(const AdRevenueSubscriptions&) = delete;
    AdRevenueSubscriptions& operator=(const AdRevenueSubscriptions&) = delete;

    // Replaces the earlier subscriptions; an empty handler subscribes nothing.
    void Subscribe(Handler onRevenuePaid, Handler onHidden = {});
    void Clear();
    bool Empty() const { return _subscriptions.empty(); }

private:
    std::vector<std::pair<Platform::MediationSdk::AdEvent*, int>> _subscriptions;
};

}  // namespace Zarvex::Analytics
