/*
 * Loads, holds, edits and writes images of four bytes per pixel. Load decodes a file through
 * stb_image and hands the bytes to the constructor, which keeps a buffer only when its size
 * matches the dimensions and otherwise leaves the bitmap empty. The other methods compute their
 * offsets from the dimensions alone, so they depend on that match.
 */
#include "engine/render/Bitmap.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Debug.h"

namespace Engine {

Bitmap::Bitmap(int width, int height, std::vector<uint8_t> pixels)
    : _width(width), _height(height), _pixels(std::move(pixels)) {
    // Widening to size_t first keeps the product from overflowing int; a 2x3 image needs exactly
    // 24 bytes.
    if (width <= 0 || height <= 0 || _pixels.size() != static_cast<size_t>(width) * height * 4) {
        Debug::LogError("Bitmap: pixel data does not match " + std::to_string(width) + "x" +
                        std::to_string(height));
        // Zero dimensions make Empty() true and PixelAt reject every coordinate, so the cleared
        // buffer is not indexed.
        _width = _height = 0;
        _pixels.clear();
    }
}

Bitmap Bitmap::Load(const std::string& path, std::string* error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb_image convert grey or RGB files to RGBA, which the size computed below
    // relies on; channels receives the file's own count.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        const std::string message = "Bitmap: cannot read \"" + path + "\": " + stbi_failure_reason();
        Debug::LogError(message);
        if (error) *error = message;
        return Bitmap();
    }
    // The vector cannot adopt stb's buffer, so the pixels are copied before it is freed.
    std::vector<uint8_t> pixels(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return Bitmap(w, h, std::move(pixels));
}

bool Bitmap::WritePng(const std::string& path) const {
    if (Empty()) {
        Debug::LogError("Bitmap: nothing to write to \"" + path + "\"");
        return false;
    }
    // The folder must be there: a mistyped path is refused, not made.
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) {
        Debug::LogError("Bitmap: cannot write \"" + path + "\": there is no folder " + parent.string());
        return false;
    }
    if (!stbi_write_png(path.c_str(), _width, _height, 4, _pixels.data(), _width * 4)) {
        Debug::LogError("Bitmap: cannot write \"" + path + "\"");
        return false;
    }
    return true;
}

glm::u8vec4 Bitmap::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return glm::u8vec4(0);
    // In a 10-pixel-wide image, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Bitmap::FlipVertically() {
    const size_t row = static_cast<size_t>(_width) * 4;
    // Stopping at half the height swaps each pair once: with 5 rows, 0 and 4, then 1 and 3, while
    // row 2 stays.
    for (int y = 0; y < _height / 2; ++y)
        std::swap_ranges(_pixels.begin() + y * row, _pixels.begin() + (y + 1) * row,
                         _pixels.begin() + (_height - 1 - y) * row);
}

}  // namespace Engine
