/*
 * Keeps RGBA pixels in memory and moves them to GL on demand. The factories check their input and
 * fill _pixels through SetPixels, which marks the texture dirty; GlId then uploads when the
 * texture is dirty, has no GL name yet, or its context was replaced. Render targets take the same
 * path without pixels.
 */
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <cstring>

#include "engine/core/Debug.h"
#include "engine/render/GlContext.h"

namespace Engine {

Texture::Texture(int width, int height, TextureFilter filter)
    : _width(width), _height(height), _filter(filter) {}

Texture::~Texture() {
    if (_id && GlContext::IsCurrent(_generation)) glDeleteTextures(1, &_id);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const uint8_t* rgba,
                                             TextureFilter filter) {
    if (width <= 0 || height <= 0 || !rgba) {
        Debug::LogError("Texture: no pixels for a " + std::to_string(width) + "x" + std::to_string(height) +
                        " texture");
        return nullptr;
    }
    std::shared_ptr<Texture> texture(new Texture(width, height, filter));
    // The buffer must have its full size first, since SetPixels copies into it without resizing.
    texture->_pixels.resize(static_cast<size_t>(width) * height * 4);
    texture->SetPixels(rgba);
    return texture;
}

std::shared_ptr<Texture> Texture::FromImage(const Bitmap& image, TextureFilter filter) {
    if (image.Empty()) {
        Debug::LogError("Texture: the image is empty");
        return nullptr;
    }
    return FromPixels(image.Width(), image.Height(), image.Pixels().data(), filter);
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& path) {
    Bitmap image = Bitmap::Load(path);
    if (image.Empty()) return nullptr;
    auto texture = FromImage(image);
    texture->Name = path;
    return texture;
}

std::shared_ptr<Texture> Texture::ForRenderTarget(int width, int height) {
    std::shared_ptr<Texture> texture(new Texture(width, height, TextureFilter::Bilinear));
    texture->_renderTarget = true;
    return texture;
}

void Texture::SetPixels(const uint8_t* rgba) {
    // A render target has an empty _pixels, so a copy would write out of bounds.
    if (_renderTarget) return;
    const size_t row = static_cast<size_t>(_width) * 4;
    // Flips the rows: at height 3, source row 0 lands in row 2 and row 2 in row 0.
    for (int y = 0; y < _height; ++y) std::memcpy(&_pixels[(_height - 1 - y) * row], rgba + y * row, row);
    _dirty = true;
}

unsigned Texture::GlId() {
    if (!GlContext::IsCurrent(_generation)) {
        _id = 0;  // made in a context that is gone
        _dirty = true;
    }
    // This early return does not bind, so callers must bind the name themselves.
    if (_id && !_dirty) return _id;
    if (!_id) {
        glGenTextures(1, &_id);
        _generation = GlContext::Generation();
    }
    glBindTexture(GL_TEXTURE_2D, _id);
    const GLint filter = _filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    // Only level 0 is uploaded; GL's default minifying filter expects mipmaps and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A null pointer reserves storage with undefined contents.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 _renderTarget ? nullptr : _pixels.data());
    _dirty = false;
    return _id;
}

}  // namespace Engine
