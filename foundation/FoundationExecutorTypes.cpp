/*
 * Registers the executor, timer, identity, shared data and staff check types, and adds the load
 * hooks that run before a run's first scene. The type pass needs the service contract in the same
 * registry and stops with an error line without it. The hooks belong to the process, not to a
 * registry, so they are handled apart from the types.
 */
#include "foundation/FoundationExecutorTypes.h"

#include <mutex>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "foundation/appid/ApplicationIdService.h"
#include "foundation/appid/ApplicationIdSettings.h"
#include "foundation/executor/MainThreadExecutor.h"
#include "foundation/services/IService.h"
#include "foundation/shareddata/SharedData.h"
#include "foundation/time/GameTimer.h"
#include "foundation/zarvexer/IsZarvexerSettings.h"
#include "foundation/zarvexer/IsZarvexerToggle.h"
#include "foundation/zarvexer/ZarvexerChecker.h"

namespace Zarvex {

int AddStaffCheckLoadHook() {
    // Nothing here guards against repeats: a second call asks for a second hook, and the check
    // would then run twice per run.
    return Engine::SceneManager::AddLoadHook(Engine::SceneManager::LoadHookTime::BeforeFirstSceneLoad,
                                             [] { IsZarvexer::ZarvexerChecker::OnGameStartStatic(); });
}

void RegisterFoundationExecutorTypes(Engine::TypeRegistry& registry) {
    static std::once_flag hooks;
    // The function may run for several registries, but the clearing hook must be added once. It
    // stands above the early returns, so even a call that registers no types adds it.
    std::call_once(hooks, [] {
        Engine::SceneManager::AddLoadHook(Engine::SceneManager::LoadHookTime::BeforeFirstSceneLoad, [] {
            Time::GameTimer::ClearForNewRun();
            IsZarvexer::ZarvexerChecker::ClearForNewRun();
        });
    });

    if (registry.Of<Executor::MainThreadExecutor>()) return;  // already registered
    // ApplicationIdService declares that it implements IService, so that type has to be known
    // before the list below starts.
    if (!registry.Of<Services::IService>()) {
        Engine::Debug::LogError("RegisterFoundationExecutorTypes: register the service contract first.");
        return;
    }
    Executor::MainThreadExecutor::RegisterType(registry);
    Time::GameTimer::RegisterType(registry);
    ApplicationId::ApplicationIdSettings::RegisterType(registry);
    ApplicationId::ApplicationIdService::RegisterType(registry);
    Sharing::SharedData::RegisterType(registry);
    IsZarvexer::ZarvexerChecker::RegisterType(registry);
    IsZarvexer::IsZarvexerSettings::RegisterType(registry);
    IsZarvexer::IsZarvexerToggle::RegisterType(registry);
}

}  // namespace Zarvex
