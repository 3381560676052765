#pragma once
#include "engine/core/Task.h"
#include "game/ports/AD_STATUS.h"
#include "meta/shop/SubUnlockRandomItemButton.h"

namespace Zarvex::Shop {

// The ad-paid random unlock: on while a rewarded ad is ready and the active category holds a
// locked rewarded item; the reward runs the roulette over the page's locked rewarded items,
// else the category's, so a watched ad always unlocks one while any is left.
class UnlockRandomRewardedItemButton : public SubUnlockRandomItemButton {
public:
    static constexpr const char* Location = "shop random rewarded item";

    // Follows the service's rewarded-loaded and rewarded-closed events while the button lives.
    void Awake() override;
    void OnDestroy() override;
    void UpdateButtonState() override;
    void Onclick() override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    void OnReward();
    // A service without a closed event: the state is refreshed once the show completes.
    Engine::Routine RefreshWhenClosed(Engine::Task<Game::Ports::AD_STATUS> show);

    int _loadedSubscription = 0;
    int _closedSubscription = 0;
};

}  // namespace Zarvex::Shop
