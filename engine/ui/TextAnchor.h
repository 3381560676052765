#pragma once

namespace Engine {

class TypeRegistry;

// Where content sits in its rectangle (texts, layout groups).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Registers the enumeration with the type registry.
void RegisterTextAnchor(TypeRegistry& registry);

// 0, 0.5 or 1 from the left; 0, 0.5 or 1 from the top.
inline float AnchorFractionX(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
inline float AnchorFractionFromTop(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace Engine
