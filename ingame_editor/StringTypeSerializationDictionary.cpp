/*
 * Keeps a string-to-template map as two lists in which equal positions belong together. Set and
 * Find scan from the front, so a lookup takes linear time and the first match wins.
 */
#include "ingame_editor/StringTypeSerializationDictionary.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::IngameEditor {

void StringTypeSerializationDictionary::Set(std::string key, EditorTemplate value) {
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) {
        if (keys[i] == key) {
            values[i] = std::move(value);
            return;
        }
    }
    keys.push_back(std::move(key));
    values.push_back(std::move(value));
}

// The result points into values, so a later Set that appends may leave it dangling; use it at once
// or copy the template.
const EditorTemplate* StringTypeSerializationDictionary::Find(std::string_view key) const {
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i)
        if (keys[i] == key) return &values[i];
    return nullptr;
}

void StringTypeSerializationDictionary::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<StringTypeSerializationDictionary>("Zarvex.IngameEditor.StringTypeSerializationDictionary")
        .Field("keys", &StringTypeSerializationDictionary::keys)
        .Field("values", &StringTypeSerializationDictionary::values);
}

}  // namespace Zarvex::IngameEditor
