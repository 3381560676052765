#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

// A marker on a type or member: the marker's type name plus its options by
// name, e.g. {"ExposeField", {"GroupName": "Utility", "Min": 0, "Max": 1}}.
// A marker written without options has an empty object; readers apply their
// own defaults for absent options.
struct Attribute {
    std::string TypeName;
    nlohmann::ordered_json Args = nlohmann::ordered_json::object();

    // The named option, or `fallback` when absent or of another JSON type.
    template <typename T>
    T Arg(std::string_view name, T fallback) const {
        auto it = Args.find(name);
        if (it == Args.end()) return fallback;
        try {
            return it->template get<T>();
        } catch (const nlohmann::json::exception&) {
            return fallback;
        }
    }
    bool HasArg(std::string_view name) const { return Args.contains(name); }
};

using AttributeList = std::vector<Attribute>;

// The first marker of that type name, or null.
const Attribute* FindAttribute(const AttributeList& list, std::string_view typeName);

}  // namespace Engine
