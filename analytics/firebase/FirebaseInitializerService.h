#pragma once
#include <memory>

#include "foundation/services/IService.h"
#include "foundation/services/IServiceAwaited.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::Analytics {

// Runs the Firebase SDK's dependency check once at start-up and publishes its status. Reports
// SUCCESS at once; the check goes on in the background. Main thread.
class FirebaseInitializerService : public Services::IService, public Services::IServiceAwaited {
public:
    enum class FirebaseStatus {
        UNKNOWN = 0,
        CHECKING_DEPENDENCIES = 1,
        READY = 2,
        DEPENDENCIES_CHECK_FAILED = 3
    };

    static void RegisterType(Engine::TypeRegistry& registry);
    static const char* StatusName(FirebaseStatus status);

    // Not supported: the registry starts this service through AsyncInit.
    Services::ServiceStatus Init() override;
    Engine::Task<Services::ServiceStatus> AsyncInit() override;
    void ResetService() override {}

    FirebaseStatus Status() const { return _firebaseStatus; }

private:
    Engine::Task<> CheckDependencies();

    FirebaseStatus _firebaseStatus = FirebaseStatus::UNKNOWN;
    // No engine editor runs this program.
    bool _isEditor = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Zarvex::Analytics
