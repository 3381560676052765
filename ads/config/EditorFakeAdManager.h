#pragma once
#include <memory>

#include "ads/core/AdResponse.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ports/AD_TYPE.h"

namespace Engine {
class GameObject;
class Text;
class Toggle;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Ads {

class AdsManager;
class EditorAdsProviderDebugSettings;

// The authoring tool's stand-in for a shown ad; it has no behaviour in the program.
class EditorFakeAdManager : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Ref<Engine::GameObject> closeButton;
    Engine::Ref<Engine::Component> displayText;
    Engine::Ref<Engine::Component> counter;
    Engine::Ref<Engine::Component> successToggle;

private:
    AdsManager* _adsManager = nullptr;
    std::shared_ptr<EditorAdsProviderDebugSettings> _configLite;
    Game::Ports::AD_TYPE _adType = Game::Ports::AD_TYPE::REWARDED;
    float _startTime = 0;
    float _timeLeft = 0;
};

}  // namespace Zarvex::Ads
