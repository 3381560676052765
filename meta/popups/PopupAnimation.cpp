/*
 * Sends triggers to a popup's animator when it can play them. Closing has a fallback that opening
 * lacks: without a usable animator the object is switched off directly.
 */
#include "meta/popups/PopupAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace Zarvex::Popups {

bool PopupAnimation::CanAnimate(const Engine::Ref<Engine::Animator>& animator) {
    return animator && animator->runtimeAnimatorController();
}

void PopupAnimation::Trigger(const Engine::Ref<Engine::Animator>& animator, const char* name) {
    if (CanAnimate(animator)) animator->SetTrigger(name);
}

void PopupAnimation::Close(const Engine::Ref<Engine::Animator>& animator, Engine::GameObject& popup) {
    if (CanAnimate(animator))
        animator->SetTrigger(CloseTrigger);
    else
        popup.SetActive(false);
}

}  // namespace Zarvex::Popups
