/*
 * Builds a member's favourite key from its class and member names; a null type leaves the class
 * part empty.
 */
#include "ingame_editor/ParentExposedRepresentation.h"

#include "engine/reflection/TypeInfo.h"

namespace Zarvex::IngameEditor {

std::string ParentExposedRepresentation::GetFavoriteKey() const {
    return "favorite-" + (type ? type->Name() : std::string()) + "." + MemberName();
}

}  // namespace Zarvex::IngameEditor
