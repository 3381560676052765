#pragma once
#include <memory>
#include <vector>

#include "foundation/services/IService.h"
#include "foundation/services/IServiceAwaited.h"
#include "foundation/services/IServiceWithDependencies.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::Analytics {

// Turns on the crash reporter's reporting of uncaught exceptions as fatal once the Firebase
// dependency check answers ready; a failed check leaves it off. Reports SUCCESS at once and
// waits in the background. Main thread.
class CrashlyticsService : public Services::IService,
                           public Services::IServiceAwaited,
                           public Services::IServiceWithDependencies {
public:
    static constexpr const char* LOG_EMITTER_ID = "CrashlyticsService";

    static void RegisterType(Engine::TypeRegistry& registry);

    std::vector<Services::ServiceType> GetDependencyClasses() override;
    // Not supported: the registry starts this service through AsyncInit.
    Services::ServiceStatus Init() override;
    Engine::Task<Services::ServiceStatus> AsyncInit() override;
    void ResetService() override { _initialized = false; }

    bool IsInitialized() const { return _initialized; }

private:
    Engine::Task<> Initialize();
    Engine::Task<bool> WaitToBeReady();

    bool _initialized = false;
    // No engine editor runs this program.
    bool _editorMode = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Zarvex::Analytics
