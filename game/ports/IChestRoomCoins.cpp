/*
 * Looks up the chest room's controller through a replaceable provider function.
 */
#include "game/ports/IChestRoomCoins.h"

#include <utility>

namespace Game::Ports {

namespace {
std::function<IChestRoomCoins*()>& Provider() {
    static std::function<IChestRoomCoins*()> provider;
    return provider;
}
}  // namespace

IChestRoomCoins* IChestRoomCoins::Instance() {
    // Calling an empty std::function throws, so the test comes first.
    return Provider() ? Provider()() : nullptr;
}

void IChestRoomCoins::SetProvider(std::function<IChestRoomCoins*()> provider) {
    Provider() = std::move(provider);
}

}  // namespace Game::Ports
