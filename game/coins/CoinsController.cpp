/*
 * Keeps the coin balance in memory, mirrors it to the local store and passes it on to the
 * registered counters. Awake makes the first wallet the shared instance and loads its balance.
 * Later changes, purchases included, go through AddCoins, which caps, saves and then notifies, in
 * that order. Without a store the wallet still works, but its balance lasts only as long as the
 * object.
 */
#include "game/coins/CoinsController.h"

#include <algorithm>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/services/ServicesManager.h"
#include "game/coins/CurrencyCounterBehaviour.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Game {

void CoinsController::Awake() {
    if (_instance) return;  // a second wallet neither replaces the first nor loads the balance
    _instance = this;
    Init();
}

void CoinsController::OnDestroy() {
    // A second wallet being destroyed must not clear the instance that belongs to the first.
    if (_instance == this) _instance = nullptr;
}

Zarvex::DataCacheNS::DataCacheLocal* CoinsController::Store() {
    if (_dataCacheLocal) return _dataCacheLocal;
    if (auto* registry = Zarvex::Services::ServicesManager::Instance())
        _dataCacheLocal = registry->GetService<Zarvex::DataCacheNS::DataCacheLocal>(true);
    // The lookup is repeated while no store is found, so this error appears at each load or change
    // until then.
    if (!_dataCacheLocal)
        Engine::Debug::LogError("[CoinsController] No local store: the coins are not saved.");
    return _dataCacheLocal;
}

void CoinsController::Init() {
    if (auto* store = Store()) _currentCoins = store->GetInt(SaveCurrentCoinsKey, 0);
}

void CoinsController::AddCoins(std::int64_t amount) {
    constexpr std::int64_t Low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t High = std::numeric_limits<std::int32_t>::max();
    // Summed in 64 bits so that passing the 32-bit range can be detected. 2147483600 + 99999 =
    // 2147583599 is above 2147483647, so the balance becomes 2147483647.
    std::int64_t balance = static_cast<std::int64_t>(_currentCoins) + amount;
    if (balance > High || balance < Low) {
        Engine::Debug::LogError("[CoinsController] Adding " + std::to_string(amount) + " coins to " +
                                std::to_string(_currentCoins) +
                                " leaves the stored range: the balance is capped.");
        balance = balance > High ? High : Low;
    }
    _currentCoins = static_cast<std::int32_t>(balance);
    if (auto* store = Store()) store->SetInt(SaveCurrentCoinsKey, _currentCoins);
    // A counter destroyed without being disabled first leaves an empty handle behind.
    std::erase_if(_counterBehaviours, [](const auto& counter) { return !counter; });
    // Loops over a copy, so a counter may be added or removed during an update without breaking
    // the iteration. Each handle is checked again because its counter may have gone meanwhile.
    for (auto counter : std::vector<Engine::Ref<CurrencyCounterBehaviour>>(_counterBehaviours))
        if (counter) counter->UpdateUI(_currentCoins);
}

void CoinsController::AddCounter(CurrencyCounterBehaviour* counter) {
    if (!counter) return;
    auto same = [counter](const auto& known) { return known.Get() == counter; };
    // A counter that is already registered is left as it is, so it gets each new balance once.
    if (std::any_of(_counterBehaviours.begin(), _counterBehaviours.end(), same)) return;
    _counterBehaviours.emplace_back(counter);
    counter->UpdateUI(_currentCoins);
}

void CoinsController::RemoveCounter(CurrencyCounterBehaviour* counter) {
    if (!counter) return;
    std::erase_if(_counterBehaviours, [counter](const auto& known) { return known.Get() == counter; });
}

bool CoinsController::BuyCoins(std::int32_t price, const std::string& /*reason*/) {
    // A negative price would add coins when negated below. A price of 0 succeeds with any balance
    // from 0 up, and still saves and refreshes the counters.
    if (price < 0 || _currentCoins < price) return false;
    AddCoins(-static_cast<std::int64_t>(price));
    return true;
}

void CoinsController::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<CoinsController>()) return;
    using C = CoinsController;
    constexpr auto Private = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    registry.Class<C>("CoinsController")
        .Component()
        .Field("_dailyTryPrice", &C::_dailyTryPrice, Private)
        .Method("DebugAddLotOfCoins", &C::DebugAddLotOfCoins)
        .AddableComponent();
}

}  // namespace Game
