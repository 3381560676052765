/*
 * Keeps a list of the player's selected shop items while the button is enabled, filled on enable
 * and emptied on disable. ReSetup reads the selection again for a button that stays enabled.
 */
#include "game/daily/DailyRaceButtonTeaser.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "game/daily/RemainingTimeText.h"

namespace Game {

// A category without a selection adds nothing, so a position does not tell the category: without a
// trail the list holds the skin, then the tag.
void DailyRaceButtonTeaser::Setup() {
    items.clear();
    auto* shop = Ports::IShopItems::Instance();
    if (!shop) return;
    // The selected item of the skins, trails and tags, in that order: the player's look.
    for (const char* category : {"Skins", "Trails", "Tags"})
        if (auto item = shop->GetSelectedItem(category)) items.push_back(*item);
}

void DailyRaceButtonTeaser::UnSetup() {
    // Without a shop the list is left as it was; Setup clears it in either case.
    if (Ports::IShopItems::Instance()) items.clear();
}

void DailyRaceButtonTeaser::ReSetup() {
    UnSetup();
    Setup();
}

void DailyRaceButtonTeaser::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<DailyRaceButtonTeaser>()) return;
    using T = DailyRaceButtonTeaser;
    registry.Class<T>("DailyRaceButtonTeaser")
        .Component()
        .Field("previews", &T::previews)
        .Field("logo", &T::logo)
        .Field("remainingTimeText", &T::remainingTimeText)
        .Method("ReSetup", &T::ReSetup)
        .Method("GoToRace", &T::GoToRace)
        .AddableComponent();
}

}  // namespace Game
