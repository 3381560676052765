#pragma once
#include "engine/core/Component.h"

namespace Engine {

class TypeRegistry;
// Overrides the sizes a layout group reads from an object; -1 leaves a value unset.
class LayoutElement : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};

}  // namespace Engine
