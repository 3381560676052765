#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace Engine {
class GameObject;
class ParticleEffect;
class SkinnedMeshRenderer;
class Template;
class Transform;
class TypeRegistry;
}  // namespace Engine

namespace Game {

// The attachment points of a skin model: the hands that take the trail bracelets, the body mesh
// whose last material slot takes the tag, the parts hidden while the model is previewed in the
// chest room or a popup, and the trail effect lit when a race starts.
class SkinReferences : public Engine::Component {
public:
    // Replaces the bracelets on both hands with copies of `trail` (none: just removes them).
    void EquipTrail(const Engine::Template* trail);
    void EquipTag(const Engine::Sprite& tag);
    void ActivateTrailEffect();
    // Shows the hidden parts when entering is true, hides them when false.
    void TempChestRoom(bool enter);

    Engine::GameObject* GetCurrentLeftBracelet() const { return _currentLeftBracelet.Get(); }
    Engine::GameObject* GetCurrentRightBracelet() const { return _currentRightBracelet.Get(); }
    Engine::Transform* GetLeftHandTransform() const { return _leftHand.Get(); }
    Engine::Transform* GetRightHandTransform() const { return _rightHand.Get(); }
    Engine::SkinnedMeshRenderer* GetSkinnedMeshRenderer() const { return _skinnedMeshRenderer.Get(); }

    // Fills missing references: the hands from the objects named "mixamorig:LeftHand" and
    // "mixamorig:RightHand", the body from the first skinned mesh renderer below.
    void Validate();
    void Awake() override { Validate(); }

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Engine::Ref<Engine::Transform> _leftHand;
    Engine::Ref<Engine::Transform> _rightHand;
    Engine::Ref<Engine::SkinnedMeshRenderer> _skinnedMeshRenderer;
    Engine::Ref<Engine::GameObject> _currentLeftBracelet;
    Engine::Ref<Engine::GameObject> _currentRightBracelet;
    std::vector<Engine::Ref<Engine::GameObject>> _tempGoToDesactivate;
    Engine::Ref<Engine::ParticleEffect> _trailEffect;
};

}  // namespace Game
