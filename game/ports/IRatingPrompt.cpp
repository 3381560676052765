/*
 * Resolves the rating prompt through a replaceable callback on each call; null means that none is
 * installed or that the callback itself returned null.
 */
#include "game/ports/IRatingPrompt.h"

#include <utility>

namespace Game::Ports {

namespace {
// Created at its first use, which makes installation independent of the order of static
// initialisation.
std::function<IRatingPrompt*()>& Provider() {
    static std::function<IRatingPrompt*()> provider;
    return provider;
}
}  // namespace

IRatingPrompt* IRatingPrompt::Instance() {
    return Provider() ? Provider()() : nullptr;
}

void IRatingPrompt::SetProvider(std::function<IRatingPrompt*()> provider) {
    Provider() = std::move(provider);
}

}  // namespace Game::Ports
