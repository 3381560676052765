#pragma once
#include <memory>

#include "analytics/attribution/AbstractConversionValueController.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Attribution {

// The attribution service's settings asset. Its controller is written as
// {"asset": "resource path"}; the controller's own file names its class under "type".
class AttributionManagerSettings {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* PATH_IN_RESOURCES = "AttributionManager/AttributionManagerSettings";
    // What the asset's validation fills in when it is edited without a controller.
    static constexpr const char* DEFAULT_CONTROLLER_PATH = "AttributionManagerInternal/LtvCvController";

    // The asset of this run, with its controller resolved; null when it does not load.
    static std::shared_ptr<AttributionManagerSettings> Load();

    std::shared_ptr<AbstractConversionValueController> ConversionControllerSO;
    bool debug = false;

private:
    bool _controllerResolved = false;
};

}  // namespace Zarvex::Attribution
