/*
 * Gives the scene the look and objects of one town, either at once or as a timed transition.
 * SetBackground writes a palette straight to the fog and the shared materials, then ShowTown swaps
 * the objects. ChangeOnBackGroundIndex reaches the same state over several frames, reading the
 * live look back, moving it toward the palette and writing it again. _currentIndex names the town
 * being left until that routine ends, so the closing animations depend on it staying unchanged
 * until then.
 */
#include "game/camera/BackgroundController.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "game/camera/ColorPalette.h"
#include "game/roster/PlayerController.h"

namespace Game {

// One property name can serve different materials: Color is the tint of the vertical fog, while
// Color2 is the top and Color1 the bottom of the sky. EmissionColor is set on the building
// material.
const std::string BackgroundController::Color = "_Color";
const std::string BackgroundController::Color2 = "_Color2";
const std::string BackgroundController::Color1 = "_Color1";
const std::string BackgroundController::Intensity = "_Intensity";
const std::string BackgroundController::Exponent = "_Exponent";
const std::string BackgroundController::EmissionColor = "_EmissionColor";

int BackgroundController::Close() {
    // The hash is computed on the first call and kept, so later triggers skip the string work.
    static const int id = Engine::Animator::StringToHash("Close");
    return id;
}

int BackgroundController::TargetTown(int index, int towns) {
    // A negative index, or a list without daily cities, stays on the classic town.
    if (index <= 0 || towns <= 1) return 0;
    // Shifting by one keeps town 0 out of the cycle. With 4 towns, index 3 gives 3, index 4 gives
    // (3 % 3) + 1 = 1 and index 5 gives 2.
    return ((index - 1) % (towns - 1)) + 1;
}

int BackgroundController::NextDailyTown(int current, int towns) {
    if (towns <= 1) return 0;
    // The current town number is already one ahead of its zero-based place among the daily cities,
    // so the modulo alone steps forward. With 4 towns, 0 gives 1, 2 gives 3, and 3 wraps to 1. A
    // negative current counts as 0.
    return (std::max(current, 0) % (towns - 1)) + 1;
}

void BackgroundController::Init() {
    _currentIndex = 0;
    SetBackground(0);
}

BackgroundController::Look BackgroundController::LookOf(const ColorPalette& palette) {
    Look look;
    look.fog = palette.FogColor;
    look.verticalFog = palette.VerticalFogColor;
    look.skyTop = palette.SkyboxTopColor;
    look.skyBot = palette.SkyboxBotColor;
    look.building = palette.BuildingColor;
    look.intensity = palette.SkyboxIntensity;
    look.exponent = palette.SkyboxExponent;
    return look;
}

// Reads the values back from the scene, so a blend starts from whatever is on screen. A missing
// renderer or material leaves the Look defaults, which ApplyLook then skips for the same missing
// target.
BackgroundController::Look BackgroundController::CurrentLook() const {
    Look look;
    look.fog = Engine::RenderSettings::fogColor;
    if (_verticalFogRenderer && _verticalFogRenderer->sharedMaterial())
        look.verticalFog = _verticalFogRenderer->sharedMaterial()->GetColor(Color);
    if (_skyboxMaterial) {
        look.skyTop = _skyboxMaterial->GetColor(Color2);
        look.skyBot = _skyboxMaterial->GetColor(Color1);
        look.intensity = _skyboxMaterial->GetFloat(Intensity);
        look.exponent = _skyboxMaterial->GetFloat(Exponent);
    }
    if (_buildingMaterial) look.building = _buildingMaterial->GetColor(EmissionColor);
    return look;
}

// The materials are shared, so a change here shows on everything that uses them and outlasts this
// component's own state.
void BackgroundController::ApplyLook(const Look& look) {
    Engine::RenderSettings::fogColor = look.fog;
    if (_verticalFogRenderer) {
        if (std::shared_ptr<Engine::Material> material = _verticalFogRenderer->sharedMaterial()) {
            material->SetColor(Color, look.verticalFog);
            _verticalFogRenderer->SetSharedMaterial(material);
        }
    }
    if (_skyboxMaterial) {
        _skyboxMaterial->SetColor(Color2, look.skyTop);
        _skyboxMaterial->SetColor(Color1, look.skyBot);
        _skyboxMaterial->SetFloat(Intensity, look.intensity);
        _skyboxMaterial->SetFloat(Exponent, look.exponent);
    }
    if (_buildingMaterial) _buildingMaterial->SetColor(EmissionColor, look.building);
}

// Needs an index of 0 or more, since only the upper end is checked. SetBackground and TargetTown
// both ensure that.
void BackgroundController::ShowTown(int index) {
    if (_currentBgSceneObject) _currentBgSceneObject->SetActive(false);
    if (_currentFrontBgSceneObject) _currentFrontBgSceneObject->SetActive(false);
    // The object lists may be shorter than the palette list; a town beyond their end gets an empty
    // reference and simply shows no object.
    _currentBgSceneObject = index < static_cast<int>(_backgroundSceneObjects.size())
                                ? _backgroundSceneObjects[index]
                                : Engine::Ref<Engine::GameObject>();
    _currentFrontBgSceneObject = index < static_cast<int>(_frontBGSceneObjects.size())
                                     ? _frontBGSceneObjects[index]
                                     : Engine::Ref<Engine::GameObject>();
    if (_currentBgSceneObject) _currentBgSceneObject->SetActive(true);
    if (_currentFrontBgSceneObject) _currentFrontBgSceneObject->SetActive(true);
}

// Leaves _currentIndex alone, so a caller that changes town must set it as well. A bad index or an
// empty palette slot is refused before anything is touched.
void BackgroundController::SetBackground(int index) {
    if (index < 0 || index >= static_cast<int>(_colorPalettes.size()) || !_colorPalettes[index]) {
        Engine::Debug::LogError("[BackgroundController] No town " + std::to_string(index) + " among " +
                                std::to_string(_colorPalettes.size()) + ": the scene keeps its look.");
        return;
    }
    _currentBg = _colorPalettes[index];
    ApplyLook(LookOf(*_currentBg));
    ShowTown(index);
}

void BackgroundController::SkipBackground() {
    _currentIndex = NextDailyTown(_currentIndex, TownCount());
    SetBackground(_currentIndex);
}

Engine::Animator* BackgroundController::AnimatorAt(const std::vector<Engine::Ref<Engine::Animator>>& list,
                                                   int index) const {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index].Get() : nullptr;
}

// Runs in three stages: start the closing animations, blend the colours frame by frame with one
// swap of towns on the way, then record the new index and give the button back.
Engine::Routine BackgroundController::ChangeOnBackGroundIndex(int index) {
    Engine::Ref<BackgroundController> self(this);
    const int k = TargetTown(index, TownCount());
    // With no palettes TargetTown returns 0 and TownCount is 0, so this test also catches the
    // empty list before it is indexed.
    if (k >= TownCount() || !_colorPalettes[k]) {
        Engine::Debug::LogError("[BackgroundController] No town to switch to: the scene keeps its look.");
        co_return;
    }
    if (_currentBgSceneObject && _currentBgSceneObject->activeSelf()) _currentBgSceneObject->SetActive(false);
    // Disabled until the last line of the routine, so this button cannot start a second switch
    // while one is running.
    if (_dailyRaceButton) _dailyRaceButton->SetInteractable(false);
    // _currentIndex still names the town being left here.
    if (auto* animator = AnimatorAt(_bgAnimators, _currentIndex)) animator->SetTrigger(Close());
    if (auto* animator = AnimatorAt(_bgFrontAnimators, _currentIndex)) animator->SetTrigger(Close());

    const bool backToClassic = k == 0;
    if (_normalAnimator) _normalAnimator->SetEnabled(true);
    Engine::Animator* leaving = backToClassic ? _dailyAnimator.Get() : _normalAnimator.Get();
    Engine::GameObject* chasers = _playerController ? _playerController->GetChaseEnemiesGo() : nullptr;
    if (leaving) {
        leaving->SetTrigger(Close());
        // The chasing group hangs under the leaving animator's transform until the swap, so it
        // moves along with that transform.
        if (chasers) chasers->transform()->SetParent(leaving->transform());
    }

    // From here GetCurrentBackground returns the new palette, while GetCurrentIndex keeps the old
    // town until the end.
    _currentBg = _colorPalettes[k];
    const Look target = LookOf(*_currentBg);
    const float start = Engine::Time::time();
    // The share of the remaining gap closed in each frame. With a speed of 1 and a fixed step of
    // 0.02, an intensity going from 1 to 2 reads 1.02, then 1.0396, so the change slows as it
    // nears the target.
    const float factor = _transitionSpeed * Engine::Time::fixedDeltaTime();
    bool swapped = false;
    // Must run once per switch; the swapped flag guards both places that call it.
    auto swap = [&] {
        swapped = true;
        Engine::Animator* arriving = backToClassic ? _normalAnimator.Get() : _dailyAnimator.Get();
        // Asked for again instead of reusing the pointer from before the waits, as frames have
        // passed since.
        Engine::GameObject* group = _playerController ? _playerController->GetChaseEnemiesGo() : nullptr;
        if (group && arriving) {
            group->transform()->SetParent(arriving->transform());
            // Changing the parent alone could leave an offset, so the group is put at the arriving
            // transform's origin.
            group->transform()->SetLocalPosition(glm::vec3(0.0f));
        }
        ShowTown(k);
        if (_normalParent) _normalParent->SetActive(backToClassic);
        if (_dailyParent) _dailyParent->SetActive(!backToClassic);
        if (_playerController) _playerController->ReplacePlayer(!backToClassic);
    };
    bool firstFrame = true;
    while (Engine::Time::time() < start + BlendDuration) {
        // The first pass never swaps, so the routine waits at least one frame after the closing
        // triggers before the old town goes.
        if (!firstFrame && !swapped && Engine::Time::time() > start + SwapDelay) swap();
        firstFrame = false;
        Look now = CurrentLook();
        now.fog = glm::mix(now.fog, target.fog, factor);
        now.verticalFog = glm::mix(now.verticalFog, target.verticalFog, factor);
        now.skyTop = glm::mix(now.skyTop, target.skyTop, factor);
        now.skyBot = glm::mix(now.skyBot, target.skyBot, factor);
        now.building = glm::mix(now.building, target.building, factor);
        now.intensity += (target.intensity - now.intensity) * factor;
        now.exponent += (target.exponent - now.exponent) * factor;
        ApplyLook(now);
        co_await Engine::WaitForNextFrame{};
        // The component may be destroyed during the wait, so this check must come before any
        // member is used again.
        if (!self) co_return;
    }
    // A time jump past the whole blend still arrives in the town.
    if (!swapped) swap();
    _currentIndex = k;
    if (_dailyRaceButton) _dailyRaceButton->SetInteractable(true);
}

// Flips the setting instead of forcing it off: a second call brings the fog back.
void BackgroundController::DisableFog() {
    Engine::RenderSettings::fog = !Engine::RenderSettings::fog;
}

void BackgroundController::DebugTransition() {
    StartRoutine(ChangeOnBackGroundIndex(_indexToDebug));
}

// The empty check avoids the error SetBackground would log with no palettes.
void BackgroundController::OnApplicationQuit() {
    // The shared materials keep the classic town's values.
    if (!_colorPalettes.empty()) SetBackground(0);
}

void BackgroundController::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<BackgroundController>()) return;
    using B = BackgroundController;
    constexpr auto Private = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    // The current palette, shown objects and current index are left out, as they are set at run
    // time by Init, SetBackground and the switch.
    registry.Class<B>("BackgroundController")
        .Component()
        .Field("_colorPalettes", &B::_colorPalettes, Private)
        .Field("_backgroundSceneObjects", &B::_backgroundSceneObjects, Private)
        .Field("_frontBGSceneObjects", &B::_frontBGSceneObjects, Private)
        .Field("_bgAnimators", &B::_bgAnimators, Private)
        .Field("_bgFrontAnimators", &B::_bgFrontAnimators, Private)
        .Field("_normalParent", &B::_normalParent, Private)
        .Field("_dailyParent", &B::_dailyParent, Private)
        .Field("_normalAnimator", &B::_normalAnimator, Private)
        .Field("_dailyAnimator", &B::_dailyAnimator, Private)
        .Field("_playerController", &B::_playerController, Private)
        .Field("_verticalFogRenderer", &B::_verticalFogRenderer, Private)
        .Field("_skyboxMaterial", &B::_skyboxMaterial, Private)
        .Field("_buildingMaterial", &B::_buildingMaterial, Private)
        .Field("_dailyRaceButton", &B::_dailyRaceButton, Private)
        .Field("_transitionSpeed", &B::_transitionSpeed, Private)
        .Field("_indexToDebug", &B::_indexToDebug, Private)
        .Field("_applyDebug", &B::_applyDebug, Private)
        .Method("Init", &B::Init)
        .Method("SkipBackground", &B::SkipBackground)
        .Method("DisableFog", &B::DisableFog)
        .Method("DebugTransition", &B::DebugTransition)
        .AddableComponent();
}

}  // namespace Game
