#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::GDPR {

// Rebuilds the layout under its rectangle over the next two frames, once the rows' new
// contents have been measured.
class ContentSizeManager : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    void ForceResize();
    Engine::Routine RebuildLayoutRoutine();

private:
    Engine::RectTransform* RectTransform();
    Engine::Ref<Engine::RectTransform> _rTransform;
};

}  // namespace Zarvex::GDPR
