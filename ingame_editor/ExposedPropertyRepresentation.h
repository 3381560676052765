/*
 * Ties a marked property's registry entry to the shared representation and gives the property's
 * name, or an empty string while none is set.
 */
#pragma once
#include <string>

#include "engine/reflection/PropertyInfo.h"
#include "ingame_editor/ParentExposedRepresentation.h"

namespace Zarvex::IngameEditor {

class ExposedPropertyRepresentation : public ParentExposedRepresentation {
public:
    const Engine::PropertyInfo* property = nullptr;

    std::string MemberName() const override { return property ? property->Name() : std::string(); }
};

}  // namespace Zarvex::IngameEditor
