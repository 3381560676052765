#pragma once
#include <memory>

#include "meta/notifications/ArgumentEvent.h"

namespace Zarvex::ChestRoom {

class ChestRoomItem;

// A scene event carrying the content of a chest. A call bound in scene data reaches the named
// operation taking the content when the target's type registers one (ChestRoomWrapper.ChestOpened),
// else the operation as any other bound call; code listeners follow, in the order they were added.
class ChestRoomItemEvent : public Notifications::ArgumentEvent<std::shared_ptr<ChestRoomItem>> {
public:
    using ItemPtr = std::shared_ptr<ChestRoomItem>;
};

}  // namespace Zarvex::ChestRoom

// In content: the list of its bound calls, as any control's event.
template <>
struct Engine::ValueTraits<Zarvex::ChestRoom::ChestRoomItemEvent>
    : Zarvex::Notifications::ArgumentEventTraits<Zarvex::ChestRoom::ChestRoomItemEvent> {};
