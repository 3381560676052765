/*
 * Reaches the menu event builder through an installed callback, asked afresh on each call; with no
 * callback, or an empty one, callers get null.
 */
#include "game/ports/IMenuEvents.h"

#include <utility>

namespace Game::Ports {

namespace {
// A function-local static is built on first use, so SetProvider works even when it is called
// during another file's static initialisation.
std::function<IMenuEvents*()>& Provider() {
    static std::function<IMenuEvents*()> provider;
    return provider;
}
}  // namespace

IMenuEvents* IMenuEvents::Instance() {
    return Provider() ? Provider()() : nullptr;
}

void IMenuEvents::SetProvider(std::function<IMenuEvents*()> provider) {
    Provider() = std::move(provider);
}

}  // namespace Game::Ports
