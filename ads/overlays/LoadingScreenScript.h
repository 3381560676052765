#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class CanvasGroup;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Ads {

// The loading overlay: invisible for `timeBeforeRealDisplay` seconds of real time after it
// appears, so a quick load removes it before it was ever seen.
class LoadingScreenScript : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    void Awake() override;
    void Start() override;

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    float timeBeforeRealDisplay = 0;

protected:
    // Expires with the component: delayed steps check it.
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Zarvex::Ads
