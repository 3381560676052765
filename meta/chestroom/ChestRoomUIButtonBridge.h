#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::ChestRoom {

class ChestRoomUI;

// The chest room's rewarded, close and no-thanks buttons: they reach the screen on the same object.
class ChestRoomUIButtonBridge : public Engine::Component {
public:
    virtual void WatchRewarded();
    virtual void Close();

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    ChestRoomUI* Screen();

    Engine::Ref<ChestRoomUI> _chestRoomUI;
};

}  // namespace Zarvex::ChestRoom
