#pragma once

namespace Engine {

// The seam for a desktop window: the loop polls it in the input phase (it reports focus and
// close through Application) and presents it after the render hooks. Headless runs have none.
class IWindow {
public:
    virtual ~IWindow() = default;
    virtual void PollEvents() = 0;
    virtual void Present() = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

}  // namespace Engine
