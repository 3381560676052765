/*
 * Registers the dialog texts with the type registry, each under its member's name; a repeated call
 * finds the type already there and returns.
 */
#include "meta/misc/AndroidPopUpOptions.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex {

void AndroidPopUpOptions::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<AndroidPopUpOptions>()) return;
    using O = AndroidPopUpOptions;
    registry.Class<O>("AndroidPopUpOptions")
        .Field("appLink", &O::appLink)
        .Field("title", &O::title)
        .Field("message", &O::message)
        .Field("rate", &O::rate)
        .Field("remind", &O::remind)
        .Field("declined", &O::declined);
}

}  // namespace Zarvex
