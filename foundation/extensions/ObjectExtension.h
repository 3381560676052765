#pragma once
#include <any>
#include <optional>
#include <string>

namespace Zarvex::Extensions {

class ObjectExtension {
public:
    // Invariant text of a value: 32-bit floats with 7 significant digits, other numbers with the
    // JSON number rules (15 digits), integers as digits, bools "True"/"False", texts as themselves;
    // nothing for nothing or a type without a text form.
    static std::optional<std::string> ToStringInvariantCulture(const std::any& value);
};

}  // namespace Zarvex::Extensions
