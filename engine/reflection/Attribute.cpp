/*
 * Searches an attribute list in order; the result points into the caller's list.
 */
#include "engine/reflection/Attribute.h"

namespace Engine {

const Attribute* FindAttribute(const AttributeList& list, std::string_view typeName) {
    for (const Attribute& attribute : list)
        if (attribute.TypeName == typeName) return &attribute;
    return nullptr;
}

}  // namespace Engine
