#pragma once
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/core/AbstractAdsProvider.h"
#include "engine/core/TaskCompletionSource.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Fakes {

// A mediation provider that plays a script instead of talking to an SDK, on the engine clock
// (its latencies are Tasks::Delay on the main thread, so the simulated clock drives them).
// The ads service creates it by type; the script is set beforehand with SetNextScript and the
// created instance is reached with Current(). Main thread only.
class ScriptedAdsProvider : public Zarvex::Ads::AbstractAdsProvider {
public:
    using AD_TYPE = Game::Ports::AD_TYPE;
    using AD_STATUS = Game::Ports::AD_STATUS;
    using AdResponse = Zarvex::Ads::AdResponse;

    // Fault: the display task fails with an error instead of answering.
    enum class Outcome { Reward, Shown, Fail, Never, Fault };
    struct LoadStep {
        bool success = true;
        int latencyMs = 0;
    };
    struct PaidStep {
        int atMs = 0;
        double revenue = 0;
        std::string networkName;
    };
    struct TypeScript {
        bool idSet = true;
        // Consumed in order; once empty every load is `defaultLoad`.
        std::deque<LoadStep> loads;
        LoadStep defaultLoad;
        // Ready from the start, and after a successful / failed load.
        bool readyAtStart = false;
        bool readyAfterSuccess = true;
        bool readyAfterFailure = false;
        Outcome outcome = Outcome::Shown;
        AD_STATUS failStatus = AD_STATUS::FAILURE_RETRYABLE;
        int displayMs = 0;
        std::vector<PaidStep> paid;
        AD_STATUS hideStatus = AD_STATUS::SUCCESS;
    };
    struct Script {
        std::string name = "Scripted";
        bool initAnswer = true;
        int initDelayMs = 0;
        bool initFaults = false;
        std::map<AD_TYPE, TypeScript> types;
        Script();
    };

    static void RegisterType(Engine::TypeRegistry& registry);
    static void SetNextScript(Script script);
    // The instance the ads service created last; null once it is gone.
    static ScriptedAdsProvider* Current();

    ScriptedAdsProvider();
    ~ScriptedAdsProvider() override;

    TypeScript& Type(AD_TYPE type) { return _script.types[type]; }
    int LoadCalls(AD_TYPE type) const;
    int DisplayCalls(AD_TYPE type) const;
    int HideCalls() const { return _hideCalls; }
    std::optional<bool> LastConsent() const { return _consent; }
    // Ends a display that was scripted never to end.
    bool CompleteDisplay(AD_TYPE type, AD_STATUS status);

    std::string Name() const override { return _script.name; }
    bool IsReady() const override { return _isReady; }
    bool IsInterstitialReady() override { return _ready[AD_TYPE::INTERSTITIAL]; }
    bool IsRewardedReady() override { return _ready[AD_TYPE::REWARDED]; }
    bool IsBannerReady() override { return _ready[AD_TYPE::BANNER]; }
    Engine::Task<bool> Init(Zarvex::Ads::AdsManager& managerInstance) override;
    void SetUserConsent(bool consent) override { _consent = consent; }
    bool IsInterstitialIdSetup() override { return Type(AD_TYPE::INTERSTITIAL).idSet; }
    bool IsRewardedIdSetup() override { return Type(AD_TYPE::REWARDED).idSet; }
    bool IsBannerIdSetup() override { return Type(AD_TYPE::BANNER).idSet; }
    Engine::Task<AdResponse> LoadInterstitial() override { return Load(AD_TYPE::INTERSTITIAL); }
    Engine::Task<AdResponse> LoadRewarded() override { return Load(AD_TYPE::REWARDED); }
    Engine::Task<AdResponse> LoadBanner() override { return Load(AD_TYPE::BANNER); }
    Engine::Task<AdResponse> DisplayInterstitial() override { return Display(AD_TYPE::INTERSTITIAL); }
    Engine::Task<AdResponse> DisplayRewarded() override { return Display(AD_TYPE::REWARDED); }
    Engine::Task<AdResponse> DisplayBanner() override { return Display(AD_TYPE::BANNER); }
    Engine::Task<AdResponse> HideBanner() override;
    Zarvex::Ads::AbstractAdMechanism* GetAdMechanism(AD_TYPE adType) override;

private:
    class Unit;
    Engine::Task<AdResponse> Load(AD_TYPE type);
    Engine::Task<AdResponse> Display(AD_TYPE type);
    Engine::Task<> Pay(AD_TYPE type, PaidStep step);
    AdResponse Response(AD_TYPE type, AD_STATUS status) const;

    Script _script;
    bool _isReady = false;
    std::optional<bool> _consent;
    std::map<AD_TYPE, bool> _ready;
    std::map<AD_TYPE, int> _loadCalls;
    std::map<AD_TYPE, int> _displayCalls;
    int _hideCalls = 0;
    std::map<AD_TYPE, std::unique_ptr<Unit>> _units;
    std::map<AD_TYPE, std::vector<Engine::TaskCompletionSource<AdResponse>>> _pending;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Fakes
