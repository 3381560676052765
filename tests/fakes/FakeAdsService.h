#pragma once
// The ads service as the game sees it, with results a test sets: whether a rewarded ad is
// ready, whether the interstitial answers at once or waits for the test, whether a rewarded ad
// pays. Registered under the ads service's name, so the registry creates and starts it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/TaskCompletionSource.h"
#include "engine/core/Tasks.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/services/IService.h"
#include "game/ports/IAdsService.h"

namespace Fakes {

class FakeAdsService : public Zarvex::Services::IService, public Game::Ports::IAdsService {
public:
    // What the test sets.
    bool rewardedReady = false;
    bool holdInterstitial = false;  // the interstitial's task waits for FinishInterstitial
    bool rewardEarned = true;
    // What the game asked, as "interstitial endgame", "rewarded DailyRetry", "banner ".
    std::vector<std::string> calls;

    Zarvex::Services::ServiceStatus Init() override { return Zarvex::Services::ServiceStatus::SUCCESS; }
    void ResetService() override {}

    bool IsAdReady(Game::Ports::AD_TYPE adType) override {
        return adType == Game::Ports::AD_TYPE::REWARDED && rewardedReady;
    }
    Engine::Task<Game::Ports::AD_STATUS> ShowInterstitial(std::string location, std::string,
                                                          const ParamDict*) override {
        calls.push_back("interstitial " + location);
        if (!holdInterstitial) return Engine::Tasks::FromResult(Game::Ports::AD_STATUS::SUCCESS);
        _pending = Engine::TaskCompletionSource<Game::Ports::AD_STATUS>();
        return _pending.GetTask();
    }
    Engine::Task<Game::Ports::AD_STATUS> ShowRewarded(std::string location,
                                                      std::function<void()> rewardedCallBack, std::string,
                                                      const ParamDict*) override {
        calls.push_back("rewarded " + location);
        if (!rewardEarned) return Engine::Tasks::FromResult(Game::Ports::AD_STATUS::SUCCESS);
        if (rewardedCallBack) rewardedCallBack();
        return Engine::Tasks::FromResult(Game::Ports::AD_STATUS::SUCCESS_REWARD);
    }
    Engine::Task<Game::Ports::AD_STATUS> ShowBanner(std::string location, std::string,
                                                    const ParamDict*) override {
        calls.push_back("banner " + location);
        return Engine::Tasks::FromResult(Game::Ports::AD_STATUS::SUCCESS);
    }

    // Ends a held interstitial with `status`.
    void FinishInterstitial(Game::Ports::AD_STATUS status = Game::Ports::AD_STATUS::FAILURE_RETRYABLE) {
        _pending.TrySetResult(status);
    }
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call ? 1 : 0;
        return n;
    }

    static void Register(Engine::TypeRegistry& registry) {
        if (registry.Of<FakeAdsService>()) return;
        registry.Class<FakeAdsService>(Game::Ports::IAdsService::ServiceTypeName)
            .Implements<Zarvex::Services::IService>();
    }

private:
    Engine::TaskCompletionSource<Game::Ports::AD_STATUS> _pending;
};

}  // namespace Fakes
