#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace Engine {

// RGBA8 pixels in memory, top row first (as in an image file).
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, std::vector<uint8_t> pixels);

    // An empty image, with the reason on the log and in *error, when the file is missing or unreadable.
    static Bitmap Load(const std::string& path, std::string* error = nullptr);
    bool WritePng(const std::string& path) const;

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _width == 0 || _height == 0; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    // x from the left, y from the top.
    glm::u8vec4 PixelAt(int x, int y) const;
    void FlipVertically();

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
};

}  // namespace Engine
