#pragma once
#include <string_view>

namespace Engine {
class Scene;
}

namespace Zarvex::Abtesting {
class ABTesting;
}

namespace Zarvex {

// The authored A/B tests: the ABTesting component's fields as content data.
inline constexpr std::string_view ABTestingSceneDataPath = "Scenes/Start/ABTesting.json";

// Adds the object holding the ABTesting component, its fields read from ABTestingSceneDataPath
// (under the overlay folder when there, else under the content folder). A missing or broken
// file is logged and leaves the component without tests. Call from the first scene's loader
// before AddFirstSceneContents, so the registry finds the component.
Abtesting::ABTesting* AddSegmentationSceneContents(Engine::Scene& scene);

}  // namespace Zarvex
