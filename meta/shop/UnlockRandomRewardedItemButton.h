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

    void UpdateButtonState() override;
    void Onclick() override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    void OnReward();
    // The state is refreshed once the ad is closed.
    Engine::Routine RefreshWhenClosed(Engine::Task<Game::Ports::AD_STATUS> show);
};

}  // namespace Zarvex::Shop
