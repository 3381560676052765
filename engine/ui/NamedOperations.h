#pragma once
#include <string>

#include "engine/ui/OperationCall.h"

namespace Engine {

// Runs the named operations that buttons and animation events are bound to.
//
// Each enabled component of the target is asked in order: a component of a registered type
// answers through the type registry's methods (one taking no argument, or one taking the
// call's text argument); any other component answers when it implements IOperationTarget.
class NamedOperations {
public:
    // False, with a warning, when the target is gone or nothing answers the operation.
    static bool Invoke(const OperationCall& call);
};

}  // namespace Engine
