#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace Engine {

enum class TextureFilter { Bilinear, Point };

// A 2D RGBA texture. The pixels stay in memory and go to the GPU when first drawn,
// so textures can be made before (or without) a GL context.
class Texture {
public:
    // Rows top first, as in an image file.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const uint8_t* rgba,
                                               TextureFilter filter = TextureFilter::Bilinear);
    static std::shared_ptr<Texture> FromImage(const Bitmap& image,
                                              TextureFilter filter = TextureFilter::Bilinear);
    // Null, with a log line, when the file cannot be read.
    static std::shared_ptr<Texture> FromFile(const std::string& path);
    // Storage for a render target's colour; no pixels of its own.
    static std::shared_ptr<Texture> ForRenderTarget(int width, int height);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    std::string Name;

    // Replaces the pixels (same size); uploaded at the next bind.
    void SetPixels(const uint8_t* rgba);
    // The GL name, uploading first if needed. Needs a current context.
    unsigned GlId();

private:
    Texture(int width, int height, TextureFilter filter);
    int _width = 0;
    int _height = 0;
    TextureFilter _filter = TextureFilter::Bilinear;
    bool _renderTarget = false;
    bool _dirty = true;
    std::vector<uint8_t> _pixels;  // bottom row first, as GL wants it
    unsigned _id = 0;
    int _generation = 0;
};

}  // namespace Engine
