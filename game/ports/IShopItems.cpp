/*
 * Looks up the shop through the installed callback on each call, so a replaced or emptied callback
 * takes effect at the next lookup.
 */
#include "game/ports/IShopItems.h"

#include <utility>

namespace Game::Ports {

namespace {
// The local static exists from its first use, whichever file's initialisation calls in first.
std::function<IShopItems*()>& Provider() {
    static std::function<IShopItems*()> provider;
    return provider;
}
}  // namespace

IShopItems* IShopItems::Instance() {
    return Provider() ? Provider()() : nullptr;
}

void IShopItems::SetProvider(std::function<IShopItems*()> provider) {
    Provider() = std::move(provider);
}

}  // namespace Game::Ports
