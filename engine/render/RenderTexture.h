#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace Engine {

// An off-screen colour + depth target. Its colour is a texture that quads and
// materials can show. GL objects are made at the first bind.
class RenderTexture {
public:
    // The largest side a target can have; larger requests are clamped to it.
    static constexpr int MaxSize = 8192;

    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::shared_ptr<Texture>& ColorTexture() const { return _color; }
    // What the target is for, as logs and tools name it.
    std::string name;
    // Binds the framebuffer for drawing; false (with a log line) when it is incomplete.
    bool Bind();

    // A pooled target of at least width x height, rounded up to powers of two; a
    // released one of that size is reused. Hand it back with ReleaseTemporary.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    // How many released targets wait in the pool, and drops them.
    static size_t PooledCount();
    static void ClearPool();
    static int NextPowerOfTwo(int value);

private:
    int _width;
    int _height;
    std::shared_ptr<Texture> _color;
    unsigned _framebuffer = 0;
    unsigned _depth = 0;
    int _generation = 0;
    bool _pooled = false;  // handed out by GetTemporary
    bool _released = false;
};

}  // namespace Engine
