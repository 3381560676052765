#pragma once
#include "engine/core/Component.h"

namespace Engine {

class TypeRegistry;
// Sizes its own rectangle to what its content asks (its layout group or graphic).
class ContentSizeFitter : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();
    void LateUpdate() override { Fit(); }
};

}  // namespace Engine
