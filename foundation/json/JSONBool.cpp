#include "foundation/json/JSONBool.h"

#include <cctype>

namespace Zarvex::Json {

namespace {
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool EqualsIgnoreCase(std::string_view a, std::string_view lower) {
    if (a.size() != lower.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != lower[i]) return false;
    return true;
}
}  // namespace

bool JSONBool::TryReadBool(std::string_view text, bool& value) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    if (EqualsIgnoreCase(text, "true")) {
        value = true;
        return true;
    }
    if (EqualsIgnoreCase(text, "false")) {
        value = false;
        return true;
    }
    return false;
}

}  // namespace Zarvex::Json
