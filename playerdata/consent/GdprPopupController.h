#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "playerdata/consent/ConsentClosedEvent.h"

namespace Zarvex::GDPR {

class GDPRManager;
class GdprPopupBehaviour;

// Puts the pop-up layout that fits the screen's orientation in the scene and, once the player
// has answered, removes it and reports the answers one frame later.
class GdprPopupController {
public:
    static constexpr const char* PortraitLayout = "GDPR_LAYOUT_Portrait";
    static constexpr const char* LandscapeLayout = "GDPR_LAYOUT_Landscape";
    static constexpr const char* LayoutFolder = "GDPRInternal/";
    static constexpr const char* HolderName = "GDPR";

    // The component on the holder object that runs the closing routine.
    class RoutineRunner : public Engine::Component {};

    explicit GdprPopupController(GDPRManager* gdprManager) : _gdprManager(gdprManager) {}
    ~GdprPopupController();

    // The answers, or null when no pop-up could be shown.
    ConsentClosedEvent OnClosed;

    // Does nothing while a pop-up is on screen.
    void ShowPopup(const std::string& location);
    void Close(const ConsentMap* newConsentMap);
    static bool IsPortrait();

    GdprPopupBehaviour* Popup() const { return _gdprPopupBehaviour.Get(); }
    Engine::GameObject* Holder() const { return _gdprSceneObject.Get(); }

private:
    Engine::Routine CloseRoutine(std::optional<ConsentMap> answers);

    GDPRManager* _gdprManager = nullptr;
    Engine::Ref<GdprPopupBehaviour> _gdprPopupBehaviour;
    Engine::Ref<Engine::GameObject> _gdprSceneObject;
    Engine::Ref<RoutineRunner> _routineRunner;
    int _popupClosedSubscription = 0;
    // The closing routine runs on a scene object and must not outlive the controller.
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Zarvex::GDPR
