/*
 * Loads the layout for the current orientation, puts it in the scene and passes the player's
 * answers on to OnClosed. ShowPopup creates a holder object and the pop-up, then listens to the
 * pop-up's own OnClosed. That event leads to Close, which starts CloseRoutine on the holder to
 * tear both down.
 */
#include "playerdata/consent/GdprPopupController.h"

#include "engine/core/Debug.h"
#include "engine/reflection/Resources.h"
#include "engine/scene/Template.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/StandaloneInputModule.h"
#include "playerdata/consent/GDPRManager.h"
#include "playerdata/consent/GdprConfig.h"
#include "playerdata/consent/GdprPopupBehaviour.h"

namespace Zarvex::GDPR {

// The pop-up can outlive the controller and its handler captures this, so the handler is detached
// here.
GdprPopupController::~GdprPopupController() {
    if (auto* popup = _gdprPopupBehaviour.Get()) popup->OnClosed.Remove(_popupClosedSubscription);
}

bool GdprPopupController::IsPortrait() {
    auto orientation = Engine::Screen::orientation();
    return orientation == Engine::ScreenOrientation::Portrait ||
           orientation == Engine::ScreenOrientation::PortraitUpsideDown;
}

void GdprPopupController::ShowPopup(const std::string& /*location*/) {
    if (_gdprPopupBehaviour) return;
    const std::string layoutName = IsPortrait() ? PortraitLayout : LandscapeLayout;
    // A template resource: read anew each time, so a replaced file is seen by the next pop-up.
    const std::string resourcePath = LayoutFolder + layoutName;
    std::optional<Engine::OrderedJson> layout = Engine::Resources::LoadJson(resourcePath);
    std::shared_ptr<const Engine::Template> popupTemplate =
        layout ? Engine::Template::FromJson(layoutName, std::move(*layout), resourcePath) : nullptr;
    // A resource that can't be loaded and one that gives no template end alike: OnClosed gets
    // null, so a caller waiting for the result still hears back.
    if (!popupTemplate) {
        Engine::Debug::LogError("[GDPRManager] " + layoutName +
                                " not found in the Resources folder of the Package.");
        OnClosed.Raise(nullptr);
        return;
    }

    auto* holder = Engine::GameObject::Create(HolderName);
    _gdprSceneObject = holder;
    _routineRunner = holder->AddComponent<RoutineRunner>();
    // An event system is added only when the scene has none; being on the holder, it goes away
    // with it.
    if (!Engine::EventSystem::current()) {
        holder->AddComponent<Engine::EventSystem>();
        holder->AddComponent<Engine::StandaloneInputModule>();
    }

    Engine::GameObject* popupObject = Engine::Instantiate(*popupTemplate);
    auto* popup = popupObject ? popupObject->GetComponent<GdprPopupBehaviour>() : nullptr;
    if (!popup) {
        Engine::Debug::LogError("[GDPRManager] " + layoutName + " has no GdprPopupBehaviour at its root.");
        if (popupObject) Engine::Object::Destroy(popupObject);
        Engine::Object::Destroy(holder);
        // Both references are cleared before the event, so a handler that calls ShowPopup again
        // starts from a clean state.
        _gdprSceneObject = nullptr;
        _routineRunner = nullptr;
        OnClosed.Raise(nullptr);
        return;
    }
    _gdprPopupBehaviour = popup;
    // Subscribed before DisplayPopup, so a close raised while the first page is being set up is
    // not missed.
    _popupClosedSubscription = popup->OnClosed.Add([this](const ConsentMap* answers) { Close(answers); });
    popup->DisplayPopup(_gdprManager);
}

void GdprPopupController::Close(const ConsentMap* newConsentMap) {
    auto* popup = _gdprPopupBehaviour.Get();
    if (!popup) return;
    // Detached at once, so a second answer from the pop-up during the one-frame wait starts no
    // second routine.
    popup->OnClosed.Remove(_popupClosedSubscription);
    _popupClosedSubscription = 0;
    std::optional<ConsentMap> answers;
    // The pointer is valid only during the call: MainPage::ValidateChoices passes a temporary map,
    // which is gone by the next frame, hence the copy.
    if (newConsentMap) answers = *newConsentMap;
    // With no runner there is nothing to wait on, so the answers are reported in the same frame
    // and the config's assets are not unloaded.
    if (!_routineRunner) {
        Engine::Debug::LogError("[GDPRManager] The pop-up holder is gone; closing at once.");
        Engine::Object::Destroy(popup->gameObject());
        _gdprPopupBehaviour = nullptr;
        OnClosed.Raise(answers ? &*answers : nullptr);
        return;
    }
    _routineRunner->StartRoutine(CloseRoutine(std::move(answers)));
}

Engine::Routine GdprPopupController::CloseRoutine(std::optional<ConsentMap> answers) {
    // A handler of OnClosed may open the next pop-up, which makes a new holder: only this
    // pop-up's own holder is removed here.
    Engine::Ref<Engine::GameObject> holder = _gdprSceneObject;
    Engine::Ref<RoutineRunner> runner = _routineRunner;
    // Kept in the coroutine itself, so that after the wait the controller's end can be detected
    // without touching its members.
    std::weak_ptr<int> life = _life;
    if (auto* popup = _gdprPopupBehaviour.Get()) Engine::Object::Destroy(popup->gameObject());
    co_await Engine::WaitForNextFrame{};
    if (life.expired()) co_return;
    if (_gdprManager) {
        if (auto config = _gdprManager->GdprConfigAsset()) config->UnloadAssets();
    }
    // Cleared before the event because ShowPopup returns early while it is set, and a handler may
    // open the next pop-up.
    _gdprPopupBehaviour = nullptr;
    OnClosed.Raise(answers ? &*answers : nullptr);
    if (holder) Engine::Object::Destroy(holder.Get());
    // If a handler opened another pop-up, these fields already refer to its holder and runner and
    // must be kept.
    if (_gdprSceneObject == holder) _gdprSceneObject = nullptr;
    if (_routineRunner == runner) _routineRunner = nullptr;
}

}  // namespace Zarvex::GDPR
