#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Color.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class Material;
class MeshRenderer;
class TypeRegistry;
}  // namespace Engine

namespace Game {

class ColorPalette;
class PlayerController;

// Dresses the scene as a town: town 0 is the classic town, towns 1 to n - 1 the daily cities.
// Each town is a palette (fog, vertical fog, sky gradient, building glow) plus a background and
// a foreground object. Switching towns plays the closing animations, swaps the towns after 0.5 s
// and blends the colours for 2 s. Main thread only.
class BackgroundController : public Engine::Component {
public:
    // Shader properties the palette drives, and the closing trigger.
    static const std::string Color;
    static const std::string Color2;
    static const std::string Color1;
    static const std::string Intensity;
    static const std::string Exponent;
    static const std::string EmissionColor;
    static int Close();

    static constexpr float SwapDelay = 0.5f;
    static constexpr float BlendDuration = 2.0f;

    void Init();
    // Applies palette i at once and shows town i's objects.
    void SetBackground(int index);
    // The next daily city, wrapping from the last to town 1.
    void SkipBackground();
    // The town switch; the caller runs it as a step routine on its own component.
    Engine::Routine ChangeOnBackGroundIndex(int index);
    const std::shared_ptr<ColorPalette>& GetCurrentBackground() const { return _currentBg; }
    void DisableFog();
    void DebugTransition();
    int GetCurrentIndex() const { return _currentIndex; }
    int TownCount() const { return static_cast<int>(_colorPalettes.size()); }

    // The town a switch to `index` goes to among `towns`: 0 for 0 (and below), else a daily
    // city from 1 to towns - 1.
    static int TargetTown(int index, int towns);
    // The town after `current` among the daily cities 1 to towns - 1.
    static int NextDailyTown(int current, int towns);

    void OnApplicationQuit() override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    // The scene's values the palettes drive, read from or written to their targets.
    struct Look {
        Engine::Color fog{1.0f}, verticalFog{1.0f}, skyTop{1.0f}, skyBot{1.0f}, building{1.0f};
        float intensity = 0.0f, exponent = 0.0f;
    };
    static Look LookOf(const ColorPalette& palette);
    Look CurrentLook() const;
    void ApplyLook(const Look& look);
    void ShowTown(int index);
    Engine::Animator* AnimatorAt(const std::vector<Engine::Ref<Engine::Animator>>& list, int index) const;

    std::vector<std::shared_ptr<ColorPalette>> _colorPalettes;
    std::vector<Engine::Ref<Engine::GameObject>> _backgroundSceneObjects;
    std::vector<Engine::Ref<Engine::GameObject>> _frontBGSceneObjects;
    std::vector<Engine::Ref<Engine::Animator>> _bgAnimators;
    std::vector<Engine::Ref<Engine::Animator>> _bgFrontAnimators;
    Engine::Ref<Engine::GameObject> _normalParent;
    Engine::Ref<Engine::GameObject> _dailyParent;
    Engine::Ref<Engine::Animator> _normalAnimator;
    Engine::Ref<Engine::Animator> _dailyAnimator;
    Engine::Ref<PlayerController> _playerController;
    Engine::Ref<Engine::MeshRenderer> _verticalFogRenderer;
    std::shared_ptr<Engine::Material> _skyboxMaterial;
    std::shared_ptr<Engine::Material> _buildingMaterial;
    Engine::Ref<Engine::Button> _dailyRaceButton;
    float _transitionSpeed = 1.0f;
    std::int32_t _indexToDebug = 0;
    bool _applyDebug = false;

    std::shared_ptr<ColorPalette> _currentBg;
    Engine::Ref<Engine::GameObject> _currentBgSceneObject;
    Engine::Ref<Engine::GameObject> _currentFrontBgSceneObject;
    std::int32_t _currentIndex = 0;
};

}  // namespace Game
