#pragma once

namespace Engine {
class EventSystem;
}

namespace Zarvex::Utils {

class EventSystemExtensions {
public:
    // Whether the pointer is over an active object carrying a button, by the current event
    // system's ray cast (the one passed in plays no part); false without an event system.
    static bool IsTouchOverUIObject(const Engine::EventSystem* es);
};

}  // namespace Zarvex::Utils
