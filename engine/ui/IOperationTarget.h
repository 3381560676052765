#pragma once
#include <string>

namespace Engine {

// A component that answers operations by name (until the type registry answers for every type).
class IOperationTarget {
public:
    virtual ~IOperationTarget() = default;
    // True when the operation is one of this component's.
    virtual bool InvokeOperation(const std::string& operation, const std::string& argument) = 0;
};

}  // namespace Engine
