#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

class TypeRegistry;
class EventSystem;

// Turns the pointer (mouse or finger) into interface events each frame: enter and exit,
// down, up and click, the drag sequence past the event system's threshold, and the wheel.
// A drag taken by another object than the pressed one cancels the press, so dragging a list
// never clicks the button under the finger.
class StandaloneInputModule : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    void Process(EventSystem& system);
    const PointerEventData& pointerData() const { return _data; }

    void OnDisable() override;

private:
    void ProcessPress(EventSystem& system, GameObject* hit);
    void ProcessRelease(GameObject* hit);
    void ProcessEnterExit(GameObject* hit);
    void ProcessDrag(EventSystem& system);

    PointerEventData _data;
    bool _initialised = false;
    // The hierarchy the last ray cast saw, and its hits (kept to reuse the storage).
    std::uint64_t _raycastVersion = 0;
    std::vector<RaycastResult> _hits;
};

}  // namespace Engine
