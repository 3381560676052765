#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Animator;
class GameObject;
class Template;
class TypeRegistry;
}  // namespace Engine

namespace Game {
class SkinReferences;
}

namespace Zarvex::Shop {

// The runner model of the shop's preview, dressed in the selected skin, trail and tag.
class SkinPreview : public Engine::Component {
public:
    // The animator controller the skin plays in the preview (its "PreviewSkin", "PreviewTrail" and
    // "PreviewTag" triggers); empty keeps the skin's own.
    std::string previewController;

    void UpdateSkin();
    // Replaces the skin instance (nothing without a template), then dresses it again.
    void EquipSkin(const std::shared_ptr<const Engine::Template>& skin);
    // The selected trail's bracelets on the current skin.
    void UpdateTrail();
    // The selected tag's picture as the current skin's texture.
    void UpdateTag();
    void ChangeAnimationPerCategory(const std::string& category);

    Engine::Animator* GetAnimator() const { return _currentAnimator.Get(); }
    Engine::GameObject* GetSkin() const { return _currentPlayerSkin.Get(); }
    Game::SkinReferences* GetSkinReferences() const { return _currentSkinReferences.Get(); }

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Engine::Ref<Engine::GameObject> _currentPlayerSkin;
    Engine::Ref<Engine::Animator> _currentAnimator;
    Engine::Ref<Game::SkinReferences> _currentSkinReferences;
};

}  // namespace Zarvex::Shop
