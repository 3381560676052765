#pragma once
// The attribution conversion events as a recorder of the levels reached. Registered under the
// behaviour's service name, so the registry creates and starts it.
#include <vector>

#include "engine/reflection/TypeBuilder.h"
#include "foundation/services/IService.h"
#include "game/ports/ILevelConversionEvents.h"

namespace Fakes {

class RecordingLevelConversions : public Zarvex::Services::IService,
                                  public Game::Ports::ILevelConversionEvents {
public:
    std::vector<int> levels;

    Zarvex::Services::ServiceStatus Init() override { return Zarvex::Services::ServiceStatus::SUCCESS; }
    void ResetService() override {}
    void TriggerLevelReached(int level) override { levels.push_back(level); }

    static void Register(Engine::TypeRegistry& registry) {
        if (registry.Of<RecordingLevelConversions>()) return;
        registry.Class<RecordingLevelConversions>(Game::Ports::ILevelConversionEvents::ServiceTypeName)
            .Implements<Zarvex::Services::IService>();
    }
};

}  // namespace Fakes
