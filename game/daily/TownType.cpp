/*
 * Registers the enum's names with their numbers, once per registry. The pairs repeat the header's
 * enum by hand, so a new or renumbered value has to be changed in both places.
 */
#include "game/daily/TownType.h"

#include "engine/reflection/TypeBuilder.h"

namespace Game {

void RegisterTownTypeType(Engine::TypeRegistry& registry) {
    if (registry.Of<TownType>()) return;
    registry.Enum<TownType>("TownType", {{"Rewarded", 0},
                                         {"Default", 1},
                                         {"NewYork", 2},
                                         {"Paris", 3},
                                         {"Tokyo", 4},
                                         {"Rio", 5},
                                         {"Shanghai", 6},
                                         {"Coins", 7}});
}

}  // namespace Game
