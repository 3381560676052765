/*
 * Holds the splash scene until the services are ready, then loads the scene after it. The routine
 * first pauses, then either finds the services initialised and calls SkipScene at once, or
 * subscribes to their event and leaves the call to that. The subscription sits under one shared
 * key, by which both SkipScene and OnDestroy drop it.
 */
#include "meta/splash/ZarvexSplashscreen.h"

#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerEvents.h"

namespace Zarvex {

namespace {
constexpr const char* HandlerKey = "ZarvexSplashscreen";
}

void ZarvexSplashscreen::StartToWaitForServicesManager() {
    StartRoutine(WaitForServicesManager());
}

Engine::Routine ZarvexSplashscreen::WaitForServicesManager() {
    co_await Engine::WaitForSeconds{WaitSeconds};
    auto* registry = Services::ServicesManager::Instance();
    if (registry && registry->IsInitialized()) {
        SkipScene();
        co_return;
    }
    // The event can come much later, so the handler holds a Ref and tests it before the call
    // instead of relying on a bare this.
    Engine::Ref<ZarvexSplashscreen> self(this);
    Services::ServicesManagerEvents::AddOnServicesInitialized(HandlerKey, [self] {
        if (self) self->SkipScene();
    });
}

void ZarvexSplashscreen::SkipScene() {
    Services::ServicesManagerEvents::RemoveOnServicesInitialized(HandlerKey);
    Engine::Debug::Log("SkipScene");
    // From build index 0 the next scene is 1, which is also the choice when no scene is active.
    Engine::Scene* active = Engine::SceneManager::GetActiveScene();
    const int next = active ? active->buildIndex() + 1 : 1;
    Engine::SceneManager::LoadSceneAsync(next);
}

void ZarvexSplashscreen::OnDestroy() {
    Services::ServicesManagerEvents::RemoveOnServicesInitialized(HandlerKey);
}

void ZarvexSplashscreen::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ZarvexSplashscreen>()) return;
    registry.Class<ZarvexSplashscreen>("ZarvexSplashscreen")
        .Component()
        .Method("StartToWaitForServicesManager", &ZarvexSplashscreen::StartToWaitForServicesManager)
        .Method("SkipScene", &ZarvexSplashscreen::SkipScene)
        .AddableComponent();
}

}  // namespace Zarvex
