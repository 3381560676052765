/*
 * Sums ad revenue and reports the number of thresholds the sum has reached. SubInit restores the
 * stored sum and first start time, and subscribes to revenue only while the 24-hour window is
 * open. Each paid ad then travels from the SDK's callback through a posted main-thread call to
 * OnAdRevenuePaidEvent, which stores the new sum before ValueFor grades it. A shared flag ties
 * posted calls to the subscription they came from.
 */
#include "analytics/attribution/LtvCvController.h"

#include <algorithm>
#include <exception>

#include "analytics/attribution/AttributionManager.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/logging/ZarLog.h"
#include "foundation/tasks/TasksExtensions.h"
#include "platform/mediation/MediationSdk.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::Attribution {
namespace {}  // namespace

LtvCvController::LtvCvController() = default;

LtvCvController::~LtvCvController() {
    // Posted calls hold a raw pointer to this object, so the flag they check must be cleared
    // before it goes away.
    Unsubscribe();
}

void LtvCvController::SubInit() {
    try {
        // Dropping the earlier subscription first keeps a repeated start from counting each ad
        // twice.
        Unsubscribe();
        DataCacheNS::DataCacheLocal* store = manager ? manager->DataCache() : nullptr;
        if (!store) return;
        _adLtv = store->GetFloat(AD_LTV_KEY, 0.0f);
        _firstInstall = store->GetLong(FIRST_INSTALL_KEY, 0);
        const std::int64_t now = Engine::Time::UtcNowUnixMilliseconds();
        if (_firstInstall == 0) {
            _firstInstall = now;
            store->SetLong(FIRST_INSTALL_KEY, _firstInstall);
        }
        _conversionValue = manager->GetConversionValue();
        // Only a later time ends tracking; exactly 86,400,000 ms after the first start still
        // subscribes.
        if (now - _firstInstall > TRACKED_MILLISECONDS) return;
        SubscribeToRevenue();
        Tasks::TasksExtensions::HandleBackgroundException(manager->DirectSetConversionValue(
            std::clamp(_conversionValue, 0, 63), CoarseConversionValue::Low));
    } catch (const std::exception& exception) {
        Logging::ZarLog::Error(
            AttributionManager::LOG_EMITTER_ID,
            std::string("Error catch during LtvCvController SubInit: ") + exception.what());
    }
}

void LtvCvController::SubReset() {
    Unsubscribe();
}

void LtvCvController::SubscribeToRevenue() {
    // A fresh flag per subscription: calls left over from an earlier one keep their own cleared
    // flag and stay without effect.
    _alive = std::make_shared<bool>(true);
    _subscriptions.Subscribe(
        [alive = _alive, this](const std::string& adUnitId, const Platform::MediationAdInfo& adInfo) {
            // The id and the ad info are copied into the posted call, which may run after the
            // callback's references have ended.
            Engine::PostToMainThread([alive, this, adUnitId, adInfo] {
                if (*alive) OnAdRevenuePaidEvent(adUnitId, adInfo);
            });
        });
}

void LtvCvController::Unsubscribe() {
    _subscriptions.Clear();
    if (_alive) *_alive = false;
    _alive = nullptr;
}

void LtvCvController::OnAdRevenuePaidEvent(const std::string&, const Platform::MediationAdInfo& adInfo) {
    // The SDK answers -1 for a revenue it does not know: nothing was earned that it can tell.
    if (!(adInfo.revenue > 0)) return;
    _adLtv += static_cast<float>(adInfo.revenue);
    DataCacheNS::DataCacheLocal* store = manager ? manager->DataCache() : nullptr;
    if (store) store->SetFloat(AD_LTV_KEY, _adLtv);
    if (!manager) return;
    auto [value, coarse] = ValueFor(_adLtv, _adLtvBuckets);
    _conversionValue = value;
    Tasks::TasksExtensions::HandleBackgroundException(manager->SetConversionValue(value, coarse));
}

std::pair<int, CoarseConversionValue> LtvCvController::ValueFor(float adLtv,
                                                                const std::vector<float>& buckets) {
    if (!(adLtv > 0)) return {0, CoarseConversionValue::Low};
    int reached = 0;
    for (float threshold : buckets) {
        // With thresholds 0.25, 0.5 and 1, a sum of 0.5 reaches two, as equality counts, and gives
        // 2. The loop stops at the first threshold above the sum, so the list must ascend: with
        // 0.5 before 0.25, a sum of 0.3 would give 0.
        if (adLtv < threshold) break;
        ++reached;
    }
    return {std::clamp(reached, 0, 63), CoarseConversionValue::Medium};
}

void LtvCvController::RegisterType(Engine::TypeRegistry& registry) {
    // The version and thresholds are bound as asset fields; the sum and the start time come from
    // the data cache instead.
    registry.Class<LtvCvController>("Zarvex.Attribution.LtvCvController")
        .Base<AbstractConversionValueController>()
        .Field("version", &LtvCvController::version)
        .Field("_adLtvBuckets", &LtvCvController::_adLtvBuckets);
}

}  // namespace Zarvex::Attribution
