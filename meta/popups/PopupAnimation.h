#pragma once
#include "engine/core/Ref.h"

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine

namespace Zarvex::Popups {

// The popups' open and close triggers. A popup's close animation hides what it shows; a popup
// without an animator able to play it is hidden at once, so it never stays on screen.
class PopupAnimation {
public:
    static constexpr const char* OpenTrigger = "open";
    static constexpr const char* CloseTrigger = "close";

    // The trigger, when the animator has a controller.
    static void Trigger(const Engine::Ref<Engine::Animator>& animator, const char* name);
    static bool CanAnimate(const Engine::Ref<Engine::Animator>& animator);
    // "close", or the object hidden when nothing can play it.
    static void Close(const Engine::Ref<Engine::Animator>& animator, Engine::GameObject& popup);
};

}  // namespace Zarvex::Popups
