#include "meta/popups/SubPopupDailyRace.h"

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

void SubPopupDailyRace::Show() {
    gameObject()->SetActive(true);
    Trigger(_animator, "open");
}

void SubPopupDailyRace::Hide(bool openDaily) {
    Trigger(_animator, "close");
    if (auto* game = Game::GameController::Instance()) game->ReturnToMenu(openDaily);
    gameObject()->SetActive(false);
}

bool SubPopupDailyRace::InvokeOperation(const std::string& operation, const std::string& argument) {
    if (operation != "Hide" || (argument != "true" && argument != "false")) return false;
    Hide(argument == "true");
    return true;
}

void SubPopupDailyRace::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<SubPopupDailyRace>()) return;
    constexpr auto Private = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    registry.Class<SubPopupDailyRace>("SubPopupDailyRace")
        .Component()
        .Field("_animator", &SubPopupDailyRace::_animator, Private)
        .Method("Show", &SubPopupDailyRace::Show)
        .AddableComponent();
}

}  // namespace Zarvex::Popups
