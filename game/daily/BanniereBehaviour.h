#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/daily/PreviewRef.h"

namespace Engine {
class GameObject;
class Image;
class Text;
class TypeRegistry;
}  // namespace Engine

namespace Game {

// A daily-race banner: the city logo, the countdown and previews of the three rewards. It
// registers with the daily race controller, which fills it. Main thread only.
class BanniereBehaviour : public Engine::Component {
public:
    // The banner's object whose activity gates the countdown.
    Engine::Ref<Engine::GameObject> Parent;
    Engine::Ref<Engine::Text> RemainingText;
    Engine::Ref<Engine::Image> Logo;
    std::vector<PreviewRef> PreviewRefs;

    void SetLogo();
    void ClickOnBanniere();
    void SetCoinImage(int index, const std::string& sprite);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    bool _registered = false;
};

}  // namespace Game
