#pragma once
#include <cstdint>
#include <vector>

#include "foundation/services/IService.h"
#include "foundation/services/IServiceWithDependencies.h"
#include "playerdata/ports/ISessionCounter.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Analytics {

// Stand-in for the session tracker until the analytics subsystem builds it: only the session
// number, counted once per launch under "SessionNumberDataCache" (1 in the first session).
class SessionUtilities : public Services::IService,
                         public Services::IServiceWithDependencies,
                         public Ports::ISessionCounter {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* SESSION_NUMBER_KEY = "SessionNumberDataCache";
    static constexpr const char* LOG_EMITTER_ID = "SessionUtilities";

    std::vector<Services::ServiceType> GetDependencyClasses() override;
    // Counts the session and saves the store at once; always SUCCESS.
    Services::ServiceStatus Init() override;
    void ResetService() override {}

    std::int32_t SessionNumber() const override { return _sessionNumber; }

private:
    std::int32_t _sessionNumber = 0;
    bool _wasAlreadyInitialized = false;
};

}  // namespace Zarvex::Analytics
