#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerSettings.h"

namespace Tests {

// Starts the engine on `clock` with a first scene that holds a registry under these settings;
// the registry creates and starts its services during that scene's load.
inline Zarvex::Services::ServicesManager* StartRegistryScene(
    std::shared_ptr<Zarvex::Services::ServicesManagerSettings> settings,
    std::shared_ptr<Engine::SimulatedClockSource> clock) {
    Engine::SceneManager::ClearSceneList();
    Engine::SceneManager::RegisterScene(0, "First", [settings](Engine::Scene& scene) {
        Engine::GameObject::Create("ServicesManager", &scene)
            ->AddComponent<Zarvex::Services::ServicesManager>(settings);
    });
    Engine::EngineLoop::Initialize(std::move(clock));
    return Zarvex::Services::ServicesManager::Instance();
}

inline Zarvex::Services::ServicesManager* StartRegistryScene(
    std::vector<std::string> services, std::shared_ptr<Engine::SimulatedClockSource> clock) {
    auto settings = std::make_shared<Zarvex::Services::ServicesManagerSettings>();
    settings->registeredServices = std::move(services);
    return StartRegistryScene(std::move(settings), std::move(clock));
}

}  // namespace Tests
