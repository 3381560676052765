#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analytics/attribution/AbstractConversionValueController.h"
#include "analytics/attribution/CoarseConversionValue.h"
#include "analytics/providers/AdRevenueSubscriptions.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine
namespace Platform {
struct MediationAdInfo;
}

namespace Zarvex::Attribution {

// Raises the conversion value with the ad revenue earned in the first 24 hours after its first
// start: the value is the number of revenue thresholds the summed revenue has reached. The
// revenue arrives on the mediation SDK's callback thread and is handed to the main thread
// before it touches anything.
class LtvCvController : public AbstractConversionValueController {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* AD_LTV_KEY = "CV_ltvAd";
    static constexpr const char* FIRST_INSTALL_KEY = "CV_FirstInstall";
    static constexpr std::int64_t TRACKED_MILLISECONDS = 86'400'000;

    LtvCvController();
    ~LtvCvController() override;

    std::string Version() const override { return version; }
    std::string Formula() const override { return "fixed bucket"; }
    std::string TypeName() const override { return "LtvCvController"; }

    // Main thread: adds the ad's revenue to the sum, stores it and raises the value.
    void OnAdRevenuePaidEvent(const std::string& adUnitId, const Platform::MediationAdInfo& adInfo);
    // The value of a revenue sum: the thresholds reached, counted from the first up to the first
    // one above the sum, graded Medium; 0 and Low without revenue. Clamped to 0..63.
    static std::pair<int, CoarseConversionValue> ValueFor(float adLtv, const std::vector<float>& buckets);

    float AdLtv() const { return _adLtv; }
    bool IsListening() const { return !_subscriptions.Empty(); }

    std::string version;
    // Ascending revenue thresholds in US dollars.
    std::vector<float> _adLtvBuckets;

protected:
    void SubInit() override;
    void SubReset() override;

private:
    void SubscribeToRevenue();
    void Unsubscribe();

    float _adLtv = 0;
    std::int64_t _firstInstall = 0;
    int _conversionValue = 0;
    // Read and cleared on the main thread only; the SDK thread merely carries it to the posted
    // call, so a call posted before a reset or the end finds it cleared.
    std::shared_ptr<bool> _alive;
    Analytics::AdRevenueSubscriptions _subscriptions;
};

}  // namespace Zarvex::Attribution
