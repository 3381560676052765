#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::DataCacheNS {

class DataCache;

// Staff operations on the online store, listed by the in-game editor. Made by the store's
// start-up only where staff features are on; it waits for the store to finish starting and goes
// away when that fails.
class DataCacheDebug : public Engine::Component {
public:
    static constexpr const char* ObjectName = "DataCacheDebug";

    DataCache* _dataCache = nullptr;  // the store served, once it started

    void Awake() override;
    // The store's account deletion, in the background (it refuses in this build and says so).
    void DeleteCurrentAccount();

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Engine::Routine WaitForDataCache();
};

}  // namespace Zarvex::DataCacheNS
