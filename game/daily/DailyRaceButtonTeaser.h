#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/daily/PreviewRef.h"
#include "game/ports/IShopItems.h"

namespace Engine {
class Image;
class TypeRegistry;
}  // namespace Engine

namespace Game {

class RemainingTimeText;

// A teaser button of the daily race that collects the player's current look.
class DailyRaceButtonTeaser : public Engine::Component {
public:
    std::vector<PreviewRef> previews;
    Engine::Ref<Engine::Image> logo;
    Engine::Ref<RemainingTimeText> remainingTimeText;
    std::vector<Ports::IShopItems::Item> items;

    void Setup();
    void UnSetup();
    void ReSetup();
    void GoToRace() {}

    void OnEnable() override { Setup(); }
    void OnDisable() override { UnSetup(); }

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Game
