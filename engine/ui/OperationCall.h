#pragma once
#include <string>

#include "engine/core/Ref.h"

namespace Engine {

class GameObject;
class TypeRegistry;

// A call that content data binds to a control or an animation event: an operation, named,
// on a target object, with an optional text argument. In content:
// {"target": {"ref": "id"}, "operation": "Name", "argument": "text"}.
struct OperationCall {
    static void RegisterType(TypeRegistry& registry);

    Ref<GameObject> target;
    std::string operation;
    std::string argument;
};

}  // namespace Engine
