/*
 * Connects the analytics code to the engine in two stages with different lifetimes. The hooks and
 * event ports belong to the whole program and are installed a single time, whichever registry
 * comes first. The types belong to the registry passed in, and the hub's own entry there tells
 * whether that registry has been filled already. At run time the scene hook renews the hub before
 * a run's first scene, and the engine loop's ender releases the records still held when it shuts
 * down.
 */
#include "analytics/AnalyticsTypes.h"

#include <mutex>

#include "analytics/AnalyticsCenter.h"
#include "analytics/ArcadeGameEvents.h"
#include "analytics/CommonEvents.h"
#include "analytics/SessionUtilities.h"
#include "analytics/adjust/AdjustConversionEventsBehaviour.h"
#include "analytics/adjust/AdjustProvider.h"
#include "analytics/attribution/AttributionConfig.h"
#include "analytics/attribution/AttributionConfigFile.h"
#include "analytics/attribution/AttributionManager.h"
#include "analytics/attribution/DecisionTreeController.h"
#include "analytics/attribution/LtvCvController.h"
#include "analytics/attribution/TreeNode.h"
#include "analytics/firebase/CrashlyticsService.h"
#include "analytics/firebase/FirebaseInitializerService.h"
#include "analytics/firebase/FirebaseProvider.h"
#include "analytics/gameanalytics/GameAnalyticsProvider.h"
#include "analytics/zarlytics/ZarlyticsClient.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/reflection/TypeRegistry.h"

namespace Zarvex {

void RegisterAnalyticsTypes(Engine::TypeRegistry& registry) {
    // Kept apart from the registry check below: a second registry still receives the types, but
    // the hooks must not be added again, or each run would clear the hub and start its session
    // twice.
    static std::once_flag hooks;
    std::call_once(hooks, [] {
        // Each run of the program gets a fresh hub, which sends its session start before the
        // first scene; records still waiting at a gate when a run shuts down are ended then.
        Engine::SceneManager::AddLoadHook(Engine::SceneManager::LoadHookTime::BeforeFirstSceneLoad, [] {
            // Clearing has to come first. It drops waiting records and makes the state anew, so
            // the other order could throw away what the run's start has just sent.
            Analytics::AnalyticsCenter::ClearForNewRun();
            Analytics::AnalyticsCenter::OnGameRuntimeLoaded();
        });
        Engine::EngineLoop::AddWorkInFlightEnder(
            [] { return Analytics::AnalyticsCenter::EndWaitingRecords(); });
        Analytics::ArcadeGameEvents::InstallAsGameEvents();
        Analytics::CommonEvents::InstallAsMenuEvents();
    });
    // The hub is the first type registered below, so finding it stands for the whole list. A type
    // added to this function belongs after this check.
    if (registry.Of<Analytics::AnalyticsCenter>()) return;
    Analytics::AnalyticsCenter::RegisterType(registry);
    Analytics::SessionUtilities::RegisterType(registry);
    Analytics::AdjustConversionEventsBehaviour::RegisterType(registry);
    Attribution::AbstractConversionValueController::RegisterType(registry);
    Attribution::LtvCvController::RegisterType(registry);
    Attribution::DecisionTreeController::RegisterType(registry);
    Attribution::TreeNode::RegisterType(registry);
    Attribution::AttributionConfig::RegisterType(registry);
    Attribution::AttributionConfigFile::RegisterType(registry);
    Attribution::AttributionManagerSettings::RegisterType(registry);
    Attribution::AttributionManager::RegisterType(registry);
    Zarlytics::ZarlyticsClient::RegisterType(registry);
    // The SDK bridges: Firebase with its start-up and crash reporting, GameAnalytics, Adjust.
    Analytics::FirebaseInitializerService::RegisterType(registry);
    Analytics::CrashlyticsService::RegisterType(registry);
    // These three take no registry, yet they sit behind the check above and so run once for each
    // registry that gets filled.
    Analytics::FirebaseProvider::Install();
    Analytics::GameAnalyticsProvider::Install();
    Analytics::AdjustProvider::Install();
}

}  // namespace Zarvex
