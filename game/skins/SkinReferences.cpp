#include "game/skins/SkinReferences.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Template.h"

namespace Game {

void SkinReferences::EquipTrail(const Engine::Template* trail) {
    if (_currentLeftBracelet) Engine::Object::Destroy(_currentLeftBracelet.Get());
    if (_currentRightBracelet) Engine::Object::Destroy(_currentRightBracelet.Get());
    _currentLeftBracelet = nullptr;
    _currentRightBracelet = nullptr;
    if (!trail) return;
    if (_leftHand) _currentLeftBracelet = Engine::Instantiate(*trail, _leftHand.Get());
    if (_rightHand) _currentRightBracelet = Engine::Instantiate(*trail, _rightHand.Get());
}

void SkinReferences::ActivateTrailEffect() {
    if (_trailEffect) _trailEffect->SetEnabled(true);
}

void SkinReferences::TempChestRoom(bool enter) {
    for (auto& part : _tempGoToDesactivate)
        if (part) part->SetActive(enter);
}

}  // namespace Game
