/*
 * Reaches the haptic switch through a provider function that can be replaced at run time.
 */
#include "game/ports/IHapticSwitch.h"

#include <utility>

namespace Game::Ports {

namespace {
std::function<IHapticSwitch*()>& Provider() {
    static std::function<IHapticSwitch*()> provider;
    return provider;
}
}  // namespace

IHapticSwitch* IHapticSwitch::Instance() {
    return Provider() ? Provider()() : nullptr;
}

void IHapticSwitch::SetProvider(std::function<IHapticSwitch*()> provider) {
    // Setting an empty function makes Instance answer null again.
    Provider() = std::move(provider);
}

}  // namespace Game::Ports
