#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/render/Bitmap.h"

// Colour checks on read-back frames, in 0..1 channels.
namespace PixelChecks {

inline glm::vec3 Rgb(glm::u8vec4 p) {
    return glm::vec3(p) / 255.0f;
}

inline bool IsNear(glm::u8vec4 p, glm::vec3 color, float tolerance = 0.02f) {
    return glm::all(glm::lessThan(glm::abs(Rgb(p) - color), glm::vec3(tolerance)));
}

inline void ExpectColorNear(glm::u8vec4 actual, glm::vec3 expected, float tolerance,
                            const std::string& what) {
    const glm::vec3 got = Rgb(actual);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(got[c], expected[c], tolerance)
            << what << " channel " << c << ": got (" << got.r << ", " << got.g << ", " << got.b << ")";
}

// Pixels in [x0,x1) x [y0,y1) (image rows, top first) that are close to the colour.
inline int CountNear(const Engine::Bitmap& image, int x0, int y0, int x1, int y1, glm::vec3 color,
                     float tolerance) {
    int count = 0;
    for (int y = std::max(0, y0); y < std::min(image.Height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.Width(), x1); ++x)
            if (IsNear(image.PixelAt(x, y), color, tolerance)) ++count;
    return count;
}

}  // namespace PixelChecks
