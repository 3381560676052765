/*
 * Hands the screen's safe area unchanged to the base class, whose Fit applies the minimum offsets
 * and conform flags and anchors the target to the result.
 */
#include "ads/safearea/SimpleSafeAreaContainer.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Screen.h"

namespace Zarvex::Ads {

Engine::Rect SimpleSafeAreaContainer::GetSafeArea() {
    return Engine::Screen::safeArea();
}

void SimpleSafeAreaContainer::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<SimpleSafeAreaContainer>()) return;
    registry.Class<SimpleSafeAreaContainer>("Zarvex.Ads.SimpleSafeAreaContainer")
        .Base<ASafeAreaContainer>()
        .AddableComponent();
}

}  // namespace Zarvex::Ads
