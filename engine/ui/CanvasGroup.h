#pragma once
#include "engine/core/Component.h"

namespace Engine {

class TypeRegistry;
class GameObject;

// Fades and locks a whole subtree: its alpha multiplies every graphic below, and it can make
// the subtree ignore the pointer or refuse interaction.
class CanvasGroup : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Ancestors' groups above this one no longer apply.
    bool ignoreParentGroups = false;

    // Through the enabled groups on `go` and its ancestors.
    static float GroupAlpha(const GameObject* go);
    static bool AllowsInteraction(const GameObject* go);
    static bool AllowsRaycasts(const GameObject* go);
};

}  // namespace Engine
