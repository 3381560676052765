#pragma once
#include <string>

namespace Engine {

// A component of a type the registry does not know that answers operations by name.
class IOperationTarget {
public:
    virtual ~IOperationTarget() = default;
    // True when the operation is one of this component's.
    virtual bool InvokeOperation(const std::string& operation, const std::string& argument) = 0;
};

}  // namespace Engine
