#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "ingame_editor/EditorTemplate.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::IngameEditor {

// The settings' map from a value type's full name (as the registry prints it: "int", "string",
// "Vector2", "decimal") to the template of its value widget, as parallel key and value lists.
class StringTypeSerializationDictionary {
public:
    std::vector<std::string> keys;
    std::vector<EditorTemplate> values;

    // Replaces the template of a key already present.
    void Set(std::string key, EditorTemplate value);
    // Null when the key is absent.
    const EditorTemplate* Find(std::string_view key) const;
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }

    static void RegisterType(Engine::TypeRegistry& registry);
};

}  // namespace Zarvex::IngameEditor
