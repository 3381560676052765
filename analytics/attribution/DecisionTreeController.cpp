/*
 * Counts closed ads and turns the counts and the country's rate into a conversion value for the
 * manager. SubInit fixes the first start time that the tracking window is measured from, and both
 * handlers store their new count before evaluating the tree. SetConfigFile has to come before
 * InitVariables, which takes the rate from that file, and InitVariables before the first closed
 * ad, because counting from an unloaded 0 would overwrite the stored total.
 */
#include "analytics/attribution/DecisionTreeController.h"

#include <exception>
#include <stdexcept>

#include "analytics/attribution/AttributionManager.h"
#include "engine/core/Time.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/logging/ZarLog.h"
#include "foundation/tasks/TasksExtensions.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::Attribution {

DecisionTreeController::DecisionTreeController() = default;

DecisionTreeController::~DecisionTreeController() {
    if (_initSource) _initSource->Cancel();
}

std::string DecisionTreeController::Version() const {
    return _configFile ? _configFile->Config().version : AttributionManager::NOT_DEFINED;
}

void DecisionTreeController::SubInit() {
    // A start that is still pending is cancelled first, so that its source is not replaced while
    // in use.
    if (_initSource) SubReset();
    _initSource.emplace();
    Tasks::TasksExtensions::HandleBackgroundException(SubInitAsync(_initSource->Token()));
}

Engine::Task<> DecisionTreeController::SubInitAsync(Engine::CancellationToken token) {
    DataCacheNS::DataCacheLocal* store = manager ? manager->DataCache() : nullptr;
    if (store && !token.IsCancellationRequested()) {
        _firstInstall = store->GetLong(FIRST_INSTALL_KEY, 0);
        // 0 stands for "never started"; the time is written once and later runs keep it, so a
        // restart does not extend the window.
        if (_firstInstall == 0) {
            _firstInstall = Engine::Time::UtcNowUnixMilliseconds();
            store->SetLong(FIRST_INSTALL_KEY, _firstInstall);
        }
        const std::int64_t elapsed = Engine::Time::UtcNowUnixMilliseconds() - _firstInstall;
        // The limit is inclusive: 24 hours are 86,400,000 ms, and an elapsed time of exactly that
        // still sends the starting value 0.
        if (elapsed <= std::int64_t{DEFAULT_TRACKED_HOURS} * 3'600'000)
            Tasks::TasksExtensions::HandleBackgroundException(
                manager->DirectSetConversionValue(0, CoarseConversionValue::Low));
    }
    _initSource.reset();
    co_return;
}

void DecisionTreeController::SubReset() {
    if (_initSource) {
        _initSource->Cancel();
        _initSource.reset();
    }
}

void DecisionTreeController::InitVariables(std::string_view countryCode) {
    _rpm = _configFile ? _configFile->GetRpmForCountry(countryCode) : 0.0f;
    DataCacheNS::DataCacheLocal* store = manager ? manager->DataCache() : nullptr;
    if (!store) return;
    _countInterstitial = store->GetInt(COUNT_INTERSTITIAL_KEY, 0);
    _countRewarded = store->GetInt(COUNT_REWARDED_KEY, 0);
}

void DecisionTreeController::OnInterstitialClosed(const std::string&, Game::Ports::AD_STATUS status) {
    // Success is tested through IsSuccess here, while a rewarded ad needs the exact SUCCESS_REWARD
    // status.
    if (!Game::Ports::IsSuccess(status)) return;
    StoreCount(COUNT_INTERSTITIAL_KEY, ++_countInterstitial);
    UpdateConversionValue();
}

void DecisionTreeController::OnRewardedClosed(const std::string&, Game::Ports::AD_STATUS status) {
    if (status != Game::Ports::AD_STATUS::SUCCESS_REWARD) return;
    StoreCount(COUNT_REWARDED_KEY, ++_countRewarded);
    UpdateConversionValue();
}

void DecisionTreeController::StoreCount(const char* key, int count) {
    // Without a store the count lives on in memory only.
    if (DataCacheNS::DataCacheLocal* store = manager ? manager->DataCache() : nullptr)
        store->SetInt(key, count);
}

bool DecisionTreeController::IsTracking() const {
    const std::int64_t hours = _configFile ? _configFile->Config().trackedTime : DEFAULT_TRACKED_HOURS;
    // The hours are 64-bit because 597 hours in milliseconds, 2,149,200,000, no longer fit a
    // 32-bit int. While _firstInstall is still 0, the elapsed time is counted from 1970, which
    // puts it outside any ordinary window.
    return Engine::Time::UtcNowUnixMilliseconds() - _firstInstall <= hours * 3'600'000;
}

void DecisionTreeController::UpdateConversionValue() {
    if (!manager || !IsTracking()) return;
    int value = 0;
    try {
        // Thrown inside the try so that a missing file takes the same path as a failed walk:
        // logged, then value 0.
        if (!_configFile) throw std::runtime_error("No decision tree file was given.");
        value = _configFile->UpdateConversionValue(_rpm, _countInterstitial, _countRewarded);
    } catch (const std::exception& exception) {
        Logging::ZarLog::Exception(AttributionManager::LOG_EMITTER_ID, exception);
        value = 0;
    }
    Tasks::TasksExtensions::HandleBackgroundException(
        manager->SetConversionValue(value, CoarseConversionValue::Low));
}

void DecisionTreeController::RegisterType(Engine::TypeRegistry& registry) {
    // LoadController accepts only types assignable to this base, so the entry is needed to name
    // this class in an asset.
    registry.Class<DecisionTreeController>("Zarvex.Attribution.DecisionTreeController")
        .Base<AbstractConversionValueController>();
}

}  // namespace Zarvex::Attribution
