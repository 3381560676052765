/*
 * Hands out the popup manager that the installed callback returns at that moment, and null while
 * no callback is set, so callers test the pointer.
 */
#include "game/ports/IPopupManager.h"

#include <utility>

namespace Game::Ports {

namespace {
// Built on first use, so a provider installed during static initialisation of another file is not
// lost.
std::function<IPopupManager*()>& Provider() {
    static std::function<IPopupManager*()> provider;
    return provider;
}
}  // namespace

IPopupManager* IPopupManager::Instance() {
    return Provider() ? Provider()() : nullptr;
}

void IPopupManager::SetProvider(std::function<IPopupManager*()> provider) {
    Provider() = std::move(provider);
}

}  // namespace Game::Ports
