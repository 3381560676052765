/*
 * Builds a visit's chest list and rolls, per set of keys, whether that set may find the best
 * reward. Show fixes the chest total and makes the first roll before the base class displays the
 * list; each rewarded refill rolls again. SubChestRoomUI reads the outcome and counts
 * ChestsInKeySet down as chests are tapped.
 */
#include "meta/chestroom/SubChestRoomController.h"

#include <algorithm>
#include <string>

#include "engine/core/Random.h"
#include "engine/reflection/TypeBuilder.h"
#include "meta/chestroom/ChestRoomItem.h"

namespace Zarvex::ChestRoom {

SubChestRoomController* SubChestRoomController::Instance() {
    return dynamic_cast<SubChestRoomController*>(ChestRoomController::Instance());
}

// Empty amounts fall back to coinAmounts. With 50, 10, 30 and one best item, the sorted copy loses
// 50, and the result is the best item, money_1 with 30, then money_0 with 10.
ChestRoomController::Items SubChestRoomController::SubGenerateItemsList(
    const Items& bestItems, const std::vector<std::int32_t>& amounts) const {
    std::vector<std::int32_t> sorted = amounts.empty() ? coinAmounts : amounts;
    std::sort(sorted.begin(), sorted.end());
    Items items;
    for (const auto& best : bestItems) {
        if (!best) continue;
        items.push_back(best);
        // More best items than amounts: the items stay, no coin is left to drop.
        if (!sorted.empty()) sorted.pop_back();
    }
    for (std::size_t i = sorted.size(); i-- > 0;)
        items.push_back(std::make_shared<ChestRoomItem>("money_" + std::to_string(i), coinImg,
                                                        static_cast<int>(sorted[i])));
    return items;
}

void SubChestRoomController::Show(Items items) {
    Items list = SubGenerateItemsList(items, {});
    _totalChests = static_cast<std::int32_t>(list.size());
    WeightMode = weightsByKeySet && !weightsByKeySet->empty();
    // Needs _totalChests, set just above, to share the chests out.
    if (WeightMode) UpdateKeySet(true);
    ChestRoomController::Show(std::move(list));
}

void SubChestRoomController::UpdateKeySet(bool reset) {
    _keySet = reset ? 0 : _keySet + 1;
    // Integer division: 9 chests and 3 keys give 3. Below one key the whole total is used, which
    // also avoids dividing by zero.
    ChestsInKeySet = nbKeys >= 1 ? _totalChests / nbKeys : _totalChests;
    KeySetHasBestReward = Engine::Random::Range(0, 100) < GetCurrentKeySetWeight();
}

// Without weights the chance is 100. Sets beyond the list get an even share: with three weights,
// the fourth set has 33.
std::int32_t SubChestRoomController::GetCurrentKeySetWeight() const {
    if (!weightsByKeySet || weightsByKeySet->empty()) return 100;
    const auto& weights = *weightsByKeySet;
    if (_keySet >= 0 && _keySet < static_cast<std::int32_t>(weights.size()))
        return weights[static_cast<std::size_t>(_keySet)];
    return 100 / static_cast<std::int32_t>(weights.size());
}

void SubChestRoomController::WatchRewardedForKeys() {
    if (WeightMode) UpdateKeySet(false);
    ChestRoomController::WatchRewardedForKeys();
}

void SubChestRoomController::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<SubChestRoomController>()) return;
    ChestRoomController::RegisterType(registry);
    auto type = registry.Class<SubChestRoomController>("SubChestRoomController")
                    .Base<ChestRoomController>()
                    .Component();
    type.AddableComponent();
    // The provider looks the instance up on each request, so no pointer to a controller is stored.
    Game::Ports::IChestRoomCoins::SetProvider(
        []() -> Game::Ports::IChestRoomCoins* { return SubChestRoomController::Instance(); });
}

}  // namespace Zarvex::ChestRoom
