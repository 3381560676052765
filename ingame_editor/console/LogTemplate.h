/*
 * Describes a component that holds references to the four widgets of a console row; it draws
 * nothing itself, and code that fills a row reaches the widgets through the getters.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Image;
class Text;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::IngameEditor::Console {

// The parts of a console row, for list rows and detail rows.
class LogTemplate : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Image> type;
    Engine::Ref<Engine::Text> description;
    Engine::Ref<Engine::Text> index;

    // The getters resolve the reference on each call, so test the pointer for null before use.
    Engine::Image* GetBackground() const { return background.Get(); }
    Engine::Image* GetImageType() const { return type.Get(); }
    Engine::Text* GetDescription() const { return description.Get(); }
    Engine::Text* GetIndex() const { return index.Get(); }
    void SetBackground(Engine::Image* value);
    void SetImageType(Engine::Image* value);
    void SetDescription(Engine::Text* value);
    void SetIndex(Engine::Text* value);
};

}  // namespace Zarvex::IngameEditor::Console
