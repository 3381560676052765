/*
 * Attaches two handlers to the mediation SDK's ad events and remembers each event with the id its
 * Add returned, so that Clear can detach exactly those.
 */
#include "analytics/providers/AdRevenueSubscriptions.h"

namespace Zarvex::Analytics {

void AdRevenueSubscriptions::Subscribe(Handler onRevenuePaid, Handler onHidden) {
    using Platform::MediationSdk;
    Clear();
    if (onRevenuePaid)
        for (auto* callbacks : {&MediationSdk::Interstitial(), &MediationSdk::Rewarded(),
                                &MediationSdk::Banner(), &MediationSdk::MRec()})
            _subscriptions.emplace_back(&callbacks->OnRevenuePaid,
                                        callbacks->OnRevenuePaid.Add(onRevenuePaid));
    if (onHidden)
        for (auto* callbacks : {&MediationSdk::Interstitial(), &MediationSdk::Rewarded()})
            _subscriptions.emplace_back(&callbacks->OnHidden, callbacks->OnHidden.Add(onHidden));
}

void AdRevenueSubscriptions::Clear() {
    // An id is handed back to the event that issued it, which is why the pairs are kept instead of
    // bare ids.
    for (auto& [event, id] : _subscriptions) event->Remove(id);
    _subscriptions.clear();
}

}  // namespace Zarvex::Analytics
