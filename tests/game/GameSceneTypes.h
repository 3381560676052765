#pragma once
#include "engine/reflection/TypeRegistry.h"
#include "engine/render/EngineComponentTypes.h"
#include "engine/ui/UiTypes.h"
#include "foundation/FoundationTypes.h"
#include "game/GameTypes.h"
#include "meta/MetaTypes.h"
#include "playerdata/store/PlayerDataStoreTypes.h"

namespace Tests {

// The types the game scene and its content are made of.
inline void RegisterGameSceneTypes(Engine::TypeRegistry& registry) {
    Engine::RegisterEngineComponentTypes(registry);
    Engine::RegisterUiTypes(registry);
    Zarvex::RegisterFoundationTypes(registry);
    Zarvex::RegisterPlayerDataStoreTypes(registry);
    Game::RegisterGameTypes(registry);
    Zarvex::RegisterMetaTypes(registry);
}

}  // namespace Tests
