#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::ChestRoom {

class ChestRoomItemUI;

// A chest's button: the tap reaches the chest view on the same object.
class ChestRoomItemButtonBridge : public Engine::Component {
public:
    virtual void OnClick();

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Engine::Ref<ChestRoomItemUI> _chestRoomItemUI;
};

}  // namespace Zarvex::ChestRoom
