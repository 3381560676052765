#include "foundation/FoundationExecutorTypes.h"

#include <mutex>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/FoundationTypes.h"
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
    return Engine::SceneManager::AddLoadHook(Engine::SceneManager::LoadHookTime::BeforeFirstSceneLoad,
                                             [] { IsZarvexer::ZarvexerChecker::OnGameStartStatic(); });
}

void RegisterFoundationExecutorTypes(Engine::TypeRegistry& registry) {
    static std::once_flag hooks;
    std::call_once(hooks, [] {
        Engine::SceneManager::AddLoadHook(Engine::SceneManager::LoadHookTime::BeforeFirstSceneLoad, [] {
            Time::GameTimer::ClearForNewRun();
            IsZarvexer::ZarvexerChecker::ClearForNewRun();
        });
    });

    if (registry.Of<Executor::MainThreadExecutor>()) return;  // already registered
    if (!registry.Of<Services::IService>()) {
        Engine::Debug::LogError("RegisterFoundationExecutorTypes: register the service contract first.");
        return;
    }
    using Services::IService;

    auto executor = registry.Class<Executor::MainThreadExecutor>("Zarvex.Executor.MainThreadExecutor")
                        .Component()
                        .Implements<IService>();
    SetComponentFactory<Executor::MainThreadExecutor>(executor.Type());

    registry.Enum<Time::GameTimer::FOCUS_STATE>("Zarvex.Time.GameTimer+FOCUS_STATE",
                                                {{"UNKNOWN", 0}, {"ON", 1}, {"OFF", 2}});
    registry.Class<Time::GameTimer>("Zarvex.Time.GameTimer").Implements<IService>();

    ApplicationId::ApplicationIdSettings::RegisterType(registry);
    registry.Class<ApplicationId::ApplicationIdService>("Zarvex.ApplicationId.ApplicationIdService")
        .Implements<IService>();

    registry.Class<Sharing::SharedData>("Zarvex.Sharing.SharedData").Implements<IService>();

    registry.Enum<IsZarvexer::ZarvexerChecker::InstallSource>(
        "Zarvex.IsZarvexer.ZarvexerChecker+InstallSource",
        {{"EDITOR", -1}, {"DEBUG", 0}, {"TEST", 1}, {"STORE", 2}, {"UNKNOWN", 9999}});
    registry.Class<IsZarvexer::IsZarvexerSettings>("Zarvex.IsZarvexer.IsZarvexerSettings")
        .Field("EnforceAndroid", &IsZarvexer::IsZarvexerSettings::EnforceAndroid);
    auto toggle =
        registry.Class<IsZarvexer::IsZarvexerToggle>("Zarvex.IsZarvexer.IsZarvexerToggle").Component();
    SetComponentFactory<IsZarvexer::IsZarvexerToggle>(toggle.Type());
}

}  // namespace Zarvex
