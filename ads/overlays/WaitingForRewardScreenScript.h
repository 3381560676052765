#pragma once
#include <string>

#include "ads/mechanisms/AdTypeMechanism.h"
#include "ads/overlays/LoadingScreenScript.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Zarvex::Ads {

// The reward-waiting overlay under a rewarded ad that is still running; its claim button,
// shown after `timeBeforeGetRewardDisplay` seconds of real time, pays the reward.
class WaitingForRewardScreenScript : public LoadingScreenScript {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    void Awake() override;
    void OnDisable() override;

    void Init(std::string location, std::string funnelId, AdContext analyticsContext);
    void OnGetRewardClick();

    float timeBeforeGetRewardDisplay = 0;
    Engine::Ref<Engine::GameObject> getRewardButton;

private:
    std::string _funnelId;
    std::string _location;
    AdContext _analyticsContext;
    bool _initialized = false;
};

}  // namespace Zarvex::Ads
