#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Animator;
class TypeRegistry;
}  // namespace Engine
namespace Zarvex::DataCacheNS {
class DataCacheLocal;
}

namespace Game {

// The settings panel of the game scene: its open state (the animator's bool "status") and the
// two stored switches, sound and haptic feedback, both on until first turned off.
// Main thread only.
class SettingsController : public Engine::Component {
public:
    static constexpr const char* soundEnabledKey = "SoundEnabled";
    static constexpr const char* hapticEnabledKey = "HapticEnabled";

    SettingsController();

    void OnEnable() override;

    // The settings button: opens or closes the panel.
    void ToggleSettings();
    bool IsSoundEnabled() const;
    void ToggleSound();
    bool IsHapticEnabled() const;
    void ToggleHaptic();

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    static Zarvex::DataCacheNS::DataCacheLocal* DataCacheLocal();
    static bool ReadFlag(const char* key);
    static void WriteFlag(const char* key, bool value);

    Engine::Ref<Engine::Animator> settingsAnimator;
    int settingsStatusHash;
};

}  // namespace Game
