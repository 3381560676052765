#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "analytics/attribution/AbstractConversionValueController.h"
#include "analytics/attribution/ConfigFile.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Task.h"
#include "game/ports/AD_STATUS.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Attribution {

// Computes the conversion value with a decision tree over the country's ad rate and the
// counts of interstitials and rewarded ads seen, for the tree's tracked hours after its first
// start. The tree file and the inputs are handed to it (SetConfigFile, InitVariables); the
// counters are its closed-ad handlers.
class DecisionTreeController : public AbstractConversionValueController {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* CONFIG_KEY = "conversion_value";
    static constexpr const char* FIRST_INSTALL_KEY = "CONVERSION_VALUE_FIRST_INSTALL";
    static constexpr const char* COUNT_INTERSTITIAL_KEY = "CVC_countInterstitial";
    static constexpr const char* COUNT_REWARDED_KEY = "CVC_countRewarded";
    static constexpr int DEFAULT_TRACKED_HOURS = 24;

    DecisionTreeController();
    ~DecisionTreeController() override;

    // The tree file's version; "N/D" without one.
    std::string Version() const override;
    std::string Formula() const override { return "fixed bucket"; }
    std::string TypeName() const override { return "DecisionTreeController"; }

    void SetConfigFile(std::shared_ptr<ConfigFile> configFile) { _configFile = std::move(configFile); }
    const std::shared_ptr<ConfigFile>& GetConfigFile() const { return _configFile; }
    // The country's rate from the tree file and the stored counters.
    void InitVariables(std::string_view countryCode);

    // A display with the success bit counts as an interstitial seen.
    void OnInterstitialClosed(const std::string& location, Game::Ports::AD_STATUS status);
    // A display that earned its reward counts as a rewarded ad seen.
    void OnRewardedClosed(const std::string& location, Game::Ports::AD_STATUS status);
    // Evaluates the tree and hands the value to the manager, graded Low; a failed evaluation
    // hands 0 and writes the error.
    void UpdateConversionValue();

    int CountInterstitial() const { return _countInterstitial; }
    int CountRewarded() const { return _countRewarded; }
    float Rpm() const { return _rpm; }

protected:
    void SubInit() override;
    void SubReset() override;

private:
    Engine::Task<> SubInitAsync(Engine::CancellationToken token);
    bool IsTracking() const;
    void StoreCount(const char* key, int count);

    std::shared_ptr<ConfigFile> _configFile;
    std::optional<Engine::CancellationTokenSource> _initSource;
    std::int64_t _firstInstall = 0;
    float _rpm = 0;
    int _countInterstitial = 0;
    int _countRewarded = 0;
};

}  // namespace Zarvex::Attribution
