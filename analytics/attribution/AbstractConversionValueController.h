#pragma once
#include <string>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Attribution {

class AttributionManager;

// A settings asset that computes the conversion value and hands it to the manager. Init keeps
// the manager and starts the controller; Reset stops it. Main thread.
class AbstractConversionValueController {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    virtual ~AbstractConversionValueController() = default;

    virtual std::string Version() const = 0;
    virtual std::string Formula() const = 0;
    // The class name the error lines use.
    virtual std::string TypeName() const = 0;

    // A null manager is refused with an error line; otherwise SubInit runs.
    void Init(AttributionManager* attributionManager);
    // Clears the manager, then SubReset.
    void Reset();

    AttributionManager* manager = nullptr;

protected:
    virtual void SubInit() = 0;
    virtual void SubReset() = 0;
};

}  // namespace Zarvex::Attribution
