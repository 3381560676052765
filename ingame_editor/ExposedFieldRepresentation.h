/*
 * Ties a marked field's registry entry to the shared representation and gives the field's name, or
 * an empty string while none is set.
 */
#pragma once
#include <string>

#include "engine/reflection/FieldInfo.h"
#include "ingame_editor/ParentExposedRepresentation.h"

namespace Zarvex::IngameEditor {

class ExposedFieldRepresentation : public ParentExposedRepresentation {
public:
    const Engine::FieldInfo* field = nullptr;

    std::string MemberName() const override { return field ? field->Name() : std::string(); }
};

}  // namespace Zarvex::IngameEditor
