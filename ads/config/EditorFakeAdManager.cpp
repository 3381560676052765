/*
 * Describes the mock ad component to the type registry under a dotted name, exposing its four
 * public references.
 */
#include "ads/config/EditorFakeAdManager.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Ads {

void EditorFakeAdManager::RegisterType(Engine::TypeRegistry& registry) {
    using T = EditorFakeAdManager;
    // The private members are left unregistered; registered names are string literals, so renaming
    // a C++ member does not change them.
    registry.Class<T>("Zarvex.Ads.EditorFakeAdManager")
        .AddableComponent()
        .Field("closeButton", &T::closeButton)
        .Field("displayText", &T::displayText)
        .Field("counter", &T::counter)
        .Field("successToggle", &T::successToggle);
}

}  // namespace Zarvex::Ads
