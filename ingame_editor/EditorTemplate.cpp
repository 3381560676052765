#include "ingame_editor/EditorTemplate.h"

namespace Zarvex::IngameEditor {

Engine::GameObject* EditorTemplate::Instantiate(Engine::Transform* parent) const {
    if (!_builder) return nullptr;
    Engine::GameObject* copy = _builder(parent);
    if (copy) copy->SetActive(true);
    return copy;
}

}  // namespace Zarvex::IngameEditor
