/*
 * Keeps off-screen targets whose framebuffer and depth buffer are built at the first bind and
 * rebuilt when the GL context generation changes. Temporary targets go round a pool: GetTemporary
 * takes one out or makes it, ReleaseTemporary puts it back, and two flags on the target keep
 * strangers and double releases out.
 */
#include "engine/render/RenderTexture.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/render/GlContext.h"

namespace Engine {
namespace {
constexpr int kMaxSize = RenderTexture::MaxSize;
// Released targets, reused by size; the main thread's only.
std::vector<std::shared_ptr<RenderTexture>>& Pool() {
    static std::vector<std::shared_ptr<RenderTexture>> pool;
    return pool;
}
}  // namespace

// The colour texture is built from the clamped members, so they must stay declared before it. A
// request for 0x9000 gives 1x8192.
RenderTexture::RenderTexture(int width, int height)
    : _width(std::clamp(width, 1, kMaxSize)),
      _height(std::clamp(height, 1, kMaxSize)),
      _color(Texture::ForRenderTarget(_width, _height)) {}

RenderTexture::~RenderTexture() {
    // GL names mean something only in the context that made them, so nothing is deleted under
    // another one.
    if (_framebuffer && GlContext::IsCurrent(_generation)) {
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteRenderbuffers(1, &_depth);
    }
}

bool RenderTexture::Bind() {
    // Names from an earlier context are dropped, not deleted, since the same numbers may now
    // belong to other objects. Zero then leads into the creation below.
    if (!GlContext::IsCurrent(_generation)) _framebuffer = _depth = 0;
    if (!_framebuffer) {
        _generation = GlContext::Generation();
        glGenFramebuffers(1, &_framebuffer);
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, _width, _height);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color->GlId(), 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogError("RenderTexture: the " + std::to_string(_width) + "x" + std::to_string(_height) +
                        " framebuffer is incomplete");
        // Leaves the default framebuffer bound instead of the incomplete one; the next call checks
        // again.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    return true;
}

// 600 gives 1024 and 512 stays 512; zero or less gives 1, and anything above 8192 gives 8192.
int RenderTexture::NextPowerOfTwo(int value) {
    int size = 1;
    while (size < value && size < kMaxSize) size <<= 1;
    return size;
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height) {
    // Rounding lets near sizes share targets: 800x600 and 1000x700 both become 1024x1024. A reused
    // target is not cleared here.
    const int w = NextPowerOfTwo(width), h = NextPowerOfTwo(height);
    auto& pool = Pool();
    auto it = std::find_if(pool.begin(), pool.end(),
                           [&](const auto& rt) { return rt->Width() == w && rt->Height() == h; });
    std::shared_ptr<RenderTexture> texture;
    if (it != pool.end()) {
        texture = *it;
        pool.erase(it);
    } else {
        texture = std::make_shared<RenderTexture>(w, h);
        texture->_pooled = true;
    }
    texture->_released = false;
    return texture;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return;
    if (!texture->_pooled) {
        Debug::LogWarning("RenderTexture: release of a target that did not come from GetTemporary; ignored");
        return;
    }
    if (texture->_released) {
        Debug::LogWarning("RenderTexture: the " + std::to_string(texture->_width) + "x" +
                          std::to_string(texture->_height) + " target was already released; ignored");
        return;
    }
    // Marks it as pooled again, so a second release cannot queue it twice and hand it to two
    // users.
    texture->_released = true;
    Pool().push_back(texture);
}

size_t RenderTexture::PooledCount() {
    return Pool().size();
}
void RenderTexture::ClearPool() {
    Pool().clear();
}

}  // namespace Engine
