#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class TypeRegistry;
}
namespace Zarvex::DataCacheNS {
class DataCacheLocal;
}

namespace Game {

class CurrencyCounterBehaviour;

// The player's wallet: the balance lives in the local store under "SaveCurrentCoins" and is
// written back at every change; the registered coin counters are told each new balance once it
// is stored. Main thread only.
class CoinsController : public Engine::Component {
public:
    static constexpr const char* SaveCurrentCoinsKey = "SaveCurrentCoins";

    static CoinsController* Instance() { return _instance.Get(); }

    void Init();
    std::int32_t GetCurrentCoins() const { return _currentCoins; }
    // Saturates at the limits of the stored 32-bit balance, with an error line.
    void AddCoins(std::int64_t amount);
    // False, and nothing changes, when the balance is short or the price is negative.
    bool BuyCoins(std::int32_t price, const std::string& reason);
    bool IsEnoughToBuyDailyTry() const { return _currentCoins >= _dailyTryPrice; }
    void BuyDailyTry() { BuyCoins(_dailyTryPrice, "daily try"); }
    std::int32_t GetDailyPrice() const { return _dailyTryPrice; }
    void DebugAddLotOfCoins() { AddCoins(99999); }

    // A live counter not yet registered joins the list and shows the balance at once.
    void AddCounter(CurrencyCounterBehaviour* counter);
    void RemoveCounter(CurrencyCounterBehaviour* counter);
    std::size_t CounterCount() const { return _counterBehaviours.size(); }

    void Awake() override;
    void OnDestroy() override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Zarvex::DataCacheNS::DataCacheLocal* Store();

    static inline Engine::Ref<CoinsController> _instance;

    std::int32_t _currentCoins = 0;
    std::int32_t _dailyTryPrice = 500;
    std::vector<Engine::Ref<CurrencyCounterBehaviour>> _counterBehaviours;
    Zarvex::DataCacheNS::DataCacheLocal* _dataCacheLocal = nullptr;
};

}  // namespace Game
