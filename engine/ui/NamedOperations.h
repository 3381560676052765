#pragma once
#include <functional>
#include <string>

#include "engine/ui/OperationCall.h"

namespace Engine {

// Runs the named operations that buttons and animation events are bound to.
//
// The default resolver asks each enabled component of the target that implements
// IOperationTarget, in order, until one answers. Another resolver (the type registry's method
// invocation) can be put in front; it is asked first.
class NamedOperations {
public:
    using Resolver =
        std::function<bool(GameObject& target, const std::string& operation, const std::string& argument)>;

    static void SetResolver(Resolver resolver);
    // False, with a warning, when the target is gone or nothing answers the operation.
    static bool Invoke(const OperationCall& call);
};

}  // namespace Engine
