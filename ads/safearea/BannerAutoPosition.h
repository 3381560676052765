#pragma once
#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Ads {

// Lays its rectangle over the banner strip (at the top or the bottom of the safe area), narrowed
// to 95 % of its width. Main thread only.
class BannerAutoPosition : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);
    void OnEnable() override;
    // Places the rectangle now; false when the ads service is not available.
    bool Place();
};

}  // namespace Zarvex::Ads
