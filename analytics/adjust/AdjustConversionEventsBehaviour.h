#pragma once
#include <vector>

#include "analytics/adjust/AdjustConversionEntry.h"
#include "foundation/services/IService.h"
#include "game/ports/ILevelConversionEvents.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::DataCacheNS {
class DataCacheLocal;
}

namespace Zarvex::Analytics {

// The attribution milestones the game reports. So far only the level milestone: the highest
// level reached is kept under "Adjust_levelReachedKey" and the entry of that level fires.
// The milestone tables are authored content; the code supplies empty lists. Main thread.
class AdjustConversionEventsBehaviour : public Services::IService,
                                        public Game::Ports::ILevelConversionEvents {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* LEVEL_REACHED_KEY = "Adjust_levelReachedKey";
    static constexpr const char* LEVEL_REACHED_CONTEXT = "level reached";

    std::vector<AdjustConversionEntry> LevelsReached;

    // Loads the stored level; always SUCCESS.
    Services::ServiceStatus Init() override;
    void ResetService() override;

    void TriggerLevelReached(int level) override;
    int LevelReached() const { return _levelReached; }

private:
    DataCacheNS::DataCacheLocal* _dataCacheLocal = nullptr;
    int _levelReached = 0;
};

}  // namespace Zarvex::Analytics
