/*
 * Loads a named content template and copies it under a parent, giving null when no template is
 * held.
 */
#include "ingame_editor/EditorTemplate.h"

namespace Zarvex::IngameEditor {

EditorTemplate EditorTemplate::Load(const std::string& name) {
    return EditorTemplate(Engine::Template::Load(name));
}

Engine::GameObject* EditorTemplate::Instantiate(Engine::Transform* parent) const {
    if (!_template) return nullptr;
    return Engine::Instantiate(*_template, parent);
}

}  // namespace Zarvex::IngameEditor
