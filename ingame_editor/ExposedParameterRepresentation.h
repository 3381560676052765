#pragma once
#include <any>
#include <string>
#include <typeindex>

namespace Zarvex::IngameEditor {

// One remembered argument of a method invoked from the panel.
struct ExposedParameterRepresentation {
    std::string methodName;  // the full method name (CellGroupInstance::CreateMethodFullName)
    std::string parameterName;
    std::type_index parameterType = typeid(void);  // the value's own type
    std::any parameterValue;
};

}  // namespace Zarvex::IngameEditor
