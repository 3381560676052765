/*
 * Enters the test services in the main type registry under their "Tests." names, along with the
 * foundation, camera, light and UI types that a run needs. The work sits behind a once flag, so
 * every fixture can call it in its setup while the types are registered a single time per process.
 */
#include "tests/foundation/TestServices.h"

#include <mutex>

#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/EngineTypes.h"
#include "engine/ui/UiTypes.h"
#include "foundation/FoundationTypes.h"

namespace Tests {

void RegisterTestServiceTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        auto& registry = Engine::TypeRegistry::Main();
        Zarvex::RegisterFoundationTypes(registry);
        registry.Class<InstantService>("Tests.InstantService").Implements<IService>();
        registry.Class<DependencyService>("Tests.DependencyService").Implements<IService>();
        registry.Class<DependentService>("Tests.DependentService").Implements<IService>();
        // NotRegistered gets no entry here, so one of the two dependencies that DependentService
        // names stays unregistered.
        registry.Class<CycleA>("Tests.CycleA").Implements<IService>();
        registry.Class<CycleB>("Tests.CycleB").Implements<IService>();
        registry.Class<AsyncService>("Tests.AsyncService").Implements<IService>();
        registry.Class<FlipFlopService>("Tests.FlipFlopService").Implements<IService>();
        registry.Class<AwaitedService>("Tests.AwaitedService").Implements<IService>();
        registry.Class<SilentService>("Tests.SilentService").Implements<IService>();
        registry.Class<ThrowingService>("Tests.ThrowingService").Implements<IService>();
        // This is the one service that is also a component, so it is registered as addable to a
        // scene object.
        registry.Class<SceneService>("Tests.SceneService").AddableComponent().Implements<IService>();
        // The shipped first scene names its camera, light and canvas, as the program registers them.
        Engine::Camera::RegisterType(registry);
        Engine::Light::RegisterType(registry);
        Engine::RegisterUiTypes(registry);
    });
}

}  // namespace Tests
