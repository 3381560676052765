#pragma once
#include <memory>
#include <string>

#include "engine/reflection/ValueTraits.h"
#include "engine/scene/Template.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Zarvex::IngameEditor {

// A row, widget or canvas template of the editor: a content template (Templates/NAME.json)
// copied under a parent through the engine's copier, so every copy wakes with its references
// set. Written in the settings as {"template": "InGameEditor/GenericCell"}.
class EditorTemplate {
public:
    EditorTemplate() = default;
    explicit EditorTemplate(std::shared_ptr<const Engine::Template> source) : _template(std::move(source)) {}
    // The content template of that name (none, with the loader's error line, when it is missing).
    static EditorTemplate Load(const std::string& name);

    explicit operator bool() const { return static_cast<bool>(_template); }
    std::string Name() const { return _template ? _template->Name() : std::string(); }
    const std::shared_ptr<const Engine::Template>& Source() const { return _template; }

    // A new copy under `parent` (null: a root of the active scene), or null when there is no
    // template or the copy could not be built.
    Engine::GameObject* Instantiate(Engine::Transform* parent) const;
    template <class T>
    T* InstantiateComponent(Engine::Transform* parent) const;

private:
    std::shared_ptr<const Engine::Template> _template;
};

}  // namespace Zarvex::IngameEditor

namespace Engine {

template <>
struct ValueTraits<Zarvex::IngameEditor::EditorTemplate> {
    using Inner = ValueTraits<std::shared_ptr<const Template>>;
    static constexpr ValueKind Kind = ValueKind::Other;
    static std::string TypeName(const TypeRegistry& registry) { return Inner::TypeName(registry); }
    static const TypeInfo* ValueType(const TypeRegistry& registry) { return Inner::ValueType(registry); }
    static OrderedJson ToJson(const Zarvex::IngameEditor::EditorTemplate& value,
                              const TypeRegistry& registry) {
        return Inner::ToJson(value.Source(), registry);
    }
    static bool FromJson(Zarvex::IngameEditor::EditorTemplate& out, const OrderedJson& json,
                         ReadContext& context) {
        std::shared_ptr<const Template> loaded;
        if (!Inner::FromJson(loaded, json, context)) return false;
        out = Zarvex::IngameEditor::EditorTemplate(std::move(loaded));
        return true;
    }
};

}  // namespace Engine

#include "engine/core/GameObject.h"

namespace Zarvex::IngameEditor {

template <class T>
T* EditorTemplate::InstantiateComponent(Engine::Transform* parent) const {
    Engine::GameObject* copy = Instantiate(parent);
    return copy ? copy->GetComponent<T>() : nullptr;
}

}  // namespace Zarvex::IngameEditor
