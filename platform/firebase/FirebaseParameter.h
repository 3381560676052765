#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace Platform {

// One parameter of a logged Firebase Analytics event: a name with a text, double or 64-bit
// integer value.
struct FirebaseParameter {
    using Value = std::variant<std::string, double, std::int64_t>;

    FirebaseParameter() = default;
    FirebaseParameter(std::string parameterName, std::string text)
        : name(std::move(parameterName)), value(std::move(text)) {}
    FirebaseParameter(std::string parameterName, const char* text)
        : name(std::move(parameterName)), value(std::string(text)) {}
    FirebaseParameter(std::string parameterName, double number)
        : name(std::move(parameterName)), value(number) {}
    FirebaseParameter(std::string parameterName, std::int64_t number)
        : name(std::move(parameterName)), value(number) {}

    std::string name;
    Value value;

    bool operator==(const FirebaseParameter&) const = default;
};

}  // namespace Platform
