#pragma once

namespace Engine {
class Scene;
}

namespace Zarvex {

// The foundation's part of the first scene: the object holding the service registry with its
// settings asset ("ServicesManager/ServicesManagerSettings"). Call it from the first scene's
// loader, after RegisterFoundationTypes; the registry creates and starts the services at once.
void AddFirstSceneContents(Engine::Scene& scene);

}  // namespace Zarvex
