/*
 * Ties a marked method's registry entry to the shared representation and gives the method's name,
 * or an empty string while none is set.
 */
#pragma once
#include <string>

#include "engine/reflection/MethodInfo.h"
#include "ingame_editor/ParentExposedRepresentation.h"

namespace Zarvex::IngameEditor {

class ExposedMethodRepresentation : public ParentExposedRepresentation {
public:
    const Engine::MethodInfo* method = nullptr;

    std::string MemberName() const override { return method ? method->Name() : std::string(); }
};

}  // namespace Zarvex::IngameEditor
