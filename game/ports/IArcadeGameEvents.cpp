/*
 * Finds the installed event builder through a stored provider function, called again on each
 * lookup.
 */
#include "game/ports/IArcadeGameEvents.h"

#include <utility>

namespace Game::Ports {

namespace {
// Built on first use, so a provider can be set even during static initialization.
std::function<IArcadeGameEvents*()>& Provider() {
    static std::function<IArcadeGameEvents*()> provider;
    return provider;
}
}  // namespace

IArcadeGameEvents* IArcadeGameEvents::Instance() {
    return Provider() ? Provider()() : nullptr;
}

void IArcadeGameEvents::SetProvider(std::function<IArcadeGameEvents*()> provider) {
    Provider() = std::move(provider);
}

}  // namespace Game::Ports
