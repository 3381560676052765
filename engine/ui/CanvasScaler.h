#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace Engine {

class TypeRegistry;
// How a root canvas scales with the screen.
class CanvasScaler : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;                       // ConstantPixelSize
    glm::vec2 referenceResolution{800.0f, 600.0f};  // ScaleWithScreenSize
    // 0 matches the width, 1 the height, between blends them on a log scale.
    float matchWidthOrHeight = 0.0f;
    float referencePixelsPerUnit = 100.0f;
    float defaultSpriteDPI = 96.0f;  // ConstantPhysicalSize

    float ComputeScaleFactor() const;
};

}  // namespace Engine
