/*
 * Looks up headers and form fields in a received request. FormField parses the body anew on each
 * call through ParseForm, which splits the text and then decodes each name and value.
 */
#include "tests/fakes/RecordedRequest.h"

#include <strings.h>

namespace Fakes {
namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<std::string> RecordedRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : Headers) {
        // The sizes are compared first, since strncasecmp over name.size() characters alone would
        // also accept a longer key that begins with name.
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) return value;
    }
    return std::nullopt;
}

std::optional<std::string> RecordedRequest::FormField(std::string_view name) const {
    for (auto& [key, value] : FormFields()) {
        if (key == name) return value;
    }
    return std::nullopt;
}

std::string RecordedRequest::DecodeFormComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            // For "%2F" this is 2 * 16 + 15 = 47, the slash; i then skips the two digits.
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<RecordedRequest::Field> RecordedRequest::ParseForm(std::string_view text) {
    std::vector<Field> fields;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view pair = text.substr(start, end - start);
        if (!pair.empty()) {
            size_t eq = pair.find('=');
            // Splitting comes before decoding, so an encoded %26 or %3D stays inside its value.
            // Only the first "=" separates: "k=a=b" gives "k" and "a=b", and "k" alone gets an
            // empty value.
            std::string_view name = pair.substr(0, eq);
            std::string_view value = eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
            fields.emplace_back(DecodeFormComponent(name), DecodeFormComponent(value));
        }
        start = end + 1;
    }
    return fields;
}

}  // namespace Fakes
