#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "meta/popups/PopupDisplayMode.h"

namespace Engine {
class Animator;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Popups {

class PopupsController;

// Base of the popups the manager shows. A popup decides itself whether it may show: a
// cool-down counted in the manager's popup requests, and optionally a block once the play time
// since the app started passes the ads' time between ads. It opens and closes through its
// animator's "open" and "close" triggers. Main thread only.
class Popup : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> animator;
    PopupDisplayMode displayMode = PopupDisplayMode::SemiRandom;
    std::int32_t randomWeight = 0;
    std::int32_t showPriority = 0;
    std::int32_t callFrequencyCooldown = 0;
    bool blockPopupAfterAd = false;
    Engine::UiEvent<> OnPopupShow;
    Engine::UiEvent<> OnPopupHide;

    virtual void Init() {}
    virtual void Show();
    virtual void Hide();
    virtual bool CanBeShown();

    bool HasPassedFrequencyLimit() const;
    bool IsBlockedByInterstitial() const;
    // The manager's request count when it last showed; -1 never.
    std::int32_t LastCalled() const { return _lastCalled; }

    static void RegisterType(Engine::TypeRegistry& registry);

protected:
    static PopupsController* Controller();

private:
    std::int32_t _lastCalled = -1;
};

}  // namespace Zarvex::Popups
