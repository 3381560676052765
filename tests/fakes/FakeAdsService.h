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

    // The loaded and closed events: handlers kept by id, raised when the test says.
    int SubscribeLoaded(Game::Ports::AD_TYPE adType, LoadedHandler handler) override {
        _loaded.push_back({++_nextId, adType, std::move(handler)});
        return _nextId;
    }
    void UnsubscribeLoaded(Game::Ports::AD_TYPE, int id) override {
        std::erase_if(_loaded, [id](auto& h) { return h.id == id; });
    }
    int SubscribeClosed(Game::Ports::AD_TYPE adType, ClosedHandler handler) override {
        _closed.push_back({++_nextId, adType, std::move(handler)});
        return _nextId;
    }
    void UnsubscribeClosed(Game::Ports::AD_TYPE, int id) override {
        std::erase_if(_closed, [id](auto& h) { return h.id == id; });
    }
    void RaiseLoaded(Game::Ports::AD_TYPE adType, Game::Ports::AD_STATUS status) {
        for (auto handlers = _loaded; auto& h : handlers)
            if (h.type == adType) h.handler(status);
    }
    void RaiseClosed(Game::Ports::AD_TYPE adType, const std::string& location,
                     Game::Ports::AD_STATUS status) {
        for (auto handlers = _closed; auto& h : handlers)
            if (h.type == adType) h.handler(location, status);
    }
    std::size_t Subscribers() const { return _loaded.size() + _closed.size(); }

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
    template <class Handler>
    struct Subscription {
        int id;
        Game::Ports::AD_TYPE type;
        Handler handler;
    };
    Engine::TaskCompletionSource<Game::Ports::AD_STATUS> _pending;
    std::vector<Subscription<LoadedHandler>> _loaded;
    std::vector<Subscription<ClosedHandler>> _closed;
    int _nextId = 0;
};

}  // namespace Fakes
