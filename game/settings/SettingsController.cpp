/*
 * Flips and reads the panel's open state in the animator and the sound and haptic flags in the
 * local store. The flags pass through ReadFlag and WriteFlag, which get the store from one lookup
 * cached at file scope and shared by all controllers. A toggle reads the current flag and writes
 * its opposite, so without a store the flag stays on however often it is toggled.
 */
#include "game/settings/SettingsController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/services/ServicesManager.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Game {

namespace {
// The registry that `store` came from: when it differs from the current one, the cached pointer is
// dropped and looked up again.
Engine::Ref<Zarvex::Services::ServicesManager> storeRegistry;
Zarvex::DataCacheNS::DataCacheLocal* store = nullptr;
}  // namespace

SettingsController::SettingsController() : settingsStatusHash(Engine::Animator::StringToHash("status")) {}

Zarvex::DataCacheNS::DataCacheLocal* SettingsController::DataCacheLocal() {
    // Taken on first use and kept while the registry that handed it out lives.
    auto* registry = Zarvex::Services::ServicesManager::Instance();
    // A null store doesn't count as cached, so the lookup and its error message repeat on each
    // call until a store is found.
    if (store && storeRegistry.Get() == registry) return store;
    store = registry ? registry->GetService<Zarvex::DataCacheNS::DataCacheLocal>(true) : nullptr;
    storeRegistry = registry;
    if (!store)
        Engine::Debug::LogError(
            "[SettingsController] No local store: the switches read on and are not saved.");
    return store;
}

bool SettingsController::ReadFlag(const char* key) {
    auto* local = DataCacheLocal();
    return local ? local->GetBool(key, true) : true;
}

void SettingsController::WriteFlag(const char* key, bool value) {
    if (auto* local = DataCacheLocal()) local->SetBool(key, value);
}

void SettingsController::OnEnable() {
    if (settingsAnimator) settingsAnimator->Rebind();
}

void SettingsController::ToggleSettings() {
    if (!settingsAnimator) return;
    // The open state has no copy here: it is read back from the animator, so false becomes true
    // and the next call turns it false again.
    settingsAnimator->SetBool(settingsStatusHash, !settingsAnimator->GetBool(settingsStatusHash));
}

bool SettingsController::IsSoundEnabled() const {
    return ReadFlag(soundEnabledKey);
}

void SettingsController::ToggleSound() {
    WriteFlag(soundEnabledKey, !IsSoundEnabled());
}

bool SettingsController::IsHapticEnabled() const {
    return ReadFlag(hapticEnabledKey);
}

void SettingsController::ToggleHaptic() {
    WriteFlag(hapticEnabledKey, !IsHapticEnabled());
}

void SettingsController::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<SettingsController>()) return;
    using S = SettingsController;
    registry.Class<S>("SettingsController")
        .Component()
        .Field("settingsAnimator", &S::settingsAnimator)
        .Method("ToggleSettings", &S::ToggleSettings)
        .Method("ToggleSound", &S::ToggleSound)
        .Method("ToggleHaptic", &S::ToggleHaptic)
        .AddableComponent();
}

}  // namespace Game
