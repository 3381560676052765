#include "meta/popups/SubPopupFreeSkin.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "game/flow/GameController.h"

namespace Zarvex::Popups {

namespace {
void Trigger(const Engine::Ref<Engine::Animator>& animator, const char* name) {
    if (animator && animator->runtimeAnimatorController()) animator->SetTrigger(name);
}
}  // namespace

void SubPopupFreeSkin::Show() {
    gameObject()->SetActive(true);
    Trigger(_animator, "open");
}

void SubPopupFreeSkin::Hide() {
    if (auto* game = Game::GameController::Instance()) game->ReturnToMenu(false);
    Trigger(_animator, "close");
    gameObject()->SetActive(false);
}

void SubPopupFreeSkin::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<SubPopupFreeSkin>()) return;
    constexpr auto Private = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    registry.Class<SubPopupFreeSkin>("SubPopupFreeSkin")
        .Component()
        .Field("_animator", &SubPopupFreeSkin::_animator, Private)
        .Method("Show", &SubPopupFreeSkin::Show)
        .Method("Hide", &SubPopupFreeSkin::Hide)
        .AddableComponent();
}

}  // namespace Zarvex::Popups
