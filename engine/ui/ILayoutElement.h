#pragma once

namespace Engine {

// Content that knows the size it wants in a layout (a text's measured size).
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float preferredWidth() const = 0;
    virtual float preferredHeight() const = 0;
};

}  // namespace Engine
