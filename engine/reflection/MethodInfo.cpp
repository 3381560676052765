/*
 * Calls a registered method through a stored callback, with arguments given either as std::any
 * values or as JSON. The JSON route converts first and then goes through Invoke, so the object
 * check applies to both.
 */
#include "engine/reflection/MethodInfo.h"

#include "engine/reflection/TypeRegistry.h"

namespace Engine {

const Attribute* MethodInfo::FindAttribute(std::string_view typeName) const {
    return Engine::FindAttribute(_attributes, typeName);
}

bool MethodInfo::Invoke(void* object, const std::vector<std::any>& arguments, std::any* result,
                        std::string* error) const {
    if (!_isStatic && !object) {
        if (error) *error = _name + ": no object for an instance method";
        return false;
    }
    return _invoke(object, arguments, result, error);
}

bool MethodInfo::InvokeJson(void* object, const OrderedJson& arguments, std::any* result,
                            std::string* error) const {
    ReadContext context{_declaringType->Registry(), {}, {}};
    std::vector<std::any> values;
    // One failed or warned argument stops the call before the method runs, with result left
    // untouched.
    if (!_argumentsFromJson(arguments, values, context) || !context.Warnings.empty()) {
        if (error) {
            error->clear();
            for (const auto& warning : context.Warnings) *error += (error->empty() ? "" : "; ") + warning;
        }
        return false;
    }
    return Invoke(object, values, result, error);
}

}  // namespace Engine
