#include "foundation/FirstScene.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/Resources.h"
#include "foundation/logging/ZarLogger.h"
#include "foundation/services/ServicesManager.h"

namespace Zarvex {

void AddFirstSceneContents(Engine::Scene& scene) {
    // The log settings load through the resources loader, which is main-thread only: take them
    // here, before any worker writes its first line.
    Logging::ZarLogger::Settings();
    auto settings = Engine::Resources::Load<Services::ServicesManagerSettings>(
        Services::ServicesManagerSettings::PATH_IN_RESOURCES);
    Engine::GameObject::Create("ServicesManager", &scene)->AddComponent<Services::ServicesManager>(settings);
}

}  // namespace Zarvex
