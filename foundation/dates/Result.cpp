/*
 * Registers the measurement outcome's names and numbers, which must match the enum's declaration.
 */
#include "foundation/dates/Result.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Dates {

void RegisterResult(Engine::TypeRegistry& registry) {
    registry.Enum<Result>("Zarvex.Dates.Result", {{"SUCCESS", 0}, {"FAILED", 1}});
}

}  // namespace Zarvex::Dates
