/*
 * Dresses a skin model: hangs bracelet copies on its hands, puts the tag's texture on the body and
 * switches the trail effect and some parts. Validate, run from Awake, fills the hand and mesh
 * references that are still empty. The equip methods quietly skip whatever is missing, so on a
 * model without those references they have nothing to work on until Validate has run.
 */
#include "game/skins/SkinReferences.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Template.h"

namespace Game {

namespace {

// Gives the first object with that name, or null. The callback returns true while nothing has been
// found and false from the match on.
Engine::Transform* FindNamed(Engine::GameObject& root, const std::string& name) {
    Engine::Transform* found = nullptr;
    root.VisitHierarchy(true, [&](const Engine::GameObject& go) {
        if (go.name() == name) found = go.transform();
        return found == nullptr;
    });
    return found;
}

}  // namespace

void SkinReferences::EquipTrail(const Engine::Template* trail) {
    // The old pair goes before the test for `trail`, and both references are cleared, so a hand
    // that gets no new bracelet reports null instead of a destroyed object.
    if (_currentLeftBracelet) Engine::Object::Destroy(_currentLeftBracelet.Get());
    if (_currentRightBracelet) Engine::Object::Destroy(_currentRightBracelet.Get());
    _currentLeftBracelet = nullptr;
    _currentRightBracelet = nullptr;
    if (!trail) return;
    if (_leftHand) _currentLeftBracelet = Engine::Instantiate(*trail, _leftHand.Get());
    if (_rightHand) _currentRightBracelet = Engine::Instantiate(*trail, _rightHand.Get());
}

void SkinReferences::EquipTag(const Engine::Sprite& tag) {
    if (!_skinnedMeshRenderer) return;
    auto materials = _skinnedMeshRenderer->materials();
    // The tag belongs in the last slot: with three materials, index 2 takes the texture. An empty
    // list or an empty last slot leaves the renderer as it was.
    if (materials.empty() || !materials.back()) return;
    materials.back()->SetTexture("_MainTex", tag.texture);
    _skinnedMeshRenderer->SetMaterials(materials);
}

void SkinReferences::ActivateTrailEffect() {
    if (_trailEffect) _trailEffect->SetEnabled(true);
}

void SkinReferences::TempChestRoom(bool enter) {
    for (auto& part : _tempGoToDesactivate)
        if (part) part->SetActive(enter);
}

void SkinReferences::Validate() {
    Engine::GameObject* root = gameObject();
    if (!root) return;
    // Only empty references are searched for, so a hand assigned beforehand is kept even if its
    // object has another name.
    if (!_leftHand) _leftHand = FindNamed(*root, "mixamorig:LeftHand");
    if (!_rightHand) _rightHand = FindNamed(*root, "mixamorig:RightHand");
    if (!_skinnedMeshRenderer)
        _skinnedMeshRenderer = root->GetComponentInChildren<Engine::SkinnedMeshRenderer>(true);
}

void SkinReferences::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<SkinReferences>()) return;
    using S = SkinReferences;
    constexpr auto Private = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    auto type = registry.Class<S>("SkinReferences")
                    .Component()
                    .Field("_leftHand", &S::_leftHand, Private)
                    .Field("_rightHand", &S::_rightHand, Private)
                    .Field("_skinnedMeshRenderer", &S::_skinnedMeshRenderer, Private)
                    .Field("_currentLeftBracelet", &S::_currentLeftBracelet, Private)
                    .Field("_currentRightBracelet", &S::_currentRightBracelet, Private)
                    .Field("_tempGoToDesactivate", &S::_tempGoToDesactivate, Private)
                    .Field("_trailEffect", &S::_trailEffect, Private);
    type.AddableComponent();
}

}  // namespace Game
