/*
 * Registers the three parts of a bound call under the names that content uses for them.
 */
#include "engine/ui/OperationCall.h"

#include "engine/reflection/TypeBuilder.h"

namespace Engine {

void OperationCall::RegisterType(TypeRegistry& registry) {
    registry.Class<OperationCall>("Engine.OperationCall")
        .Field("target", &OperationCall::target)
        .Field("operation", &OperationCall::operation)
        .Field("argument", &OperationCall::argument);
}

}  // namespace Engine
