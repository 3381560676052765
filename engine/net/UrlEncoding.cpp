/*
 * Percent-encodes text byte by byte under two rule sets that differ in the blank, "~" and "*": "a
 * b~" becomes "a%20b~" for a URL and "a+b%7E" for a form.
 */
#include "engine/net/UrlEncoding.h"

namespace Engine {
namespace {
constexpr char kHex[] = "0123456789ABCDEF";

bool IsAlphaNumeric(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

void AppendEscaped(std::string& out, unsigned char c) {
    // The unsigned type keeps c >> 4 within 0 to 15 for bytes above 0x7F: 0xE9 gives "%E9".
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
}
}  // namespace

std::string UrlEncoding::EscapeDataString(std::string_view text) {
    std::string out;
    // Three characters per byte is the worst case, so out never has to grow again.
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if (IsAlphaNumeric(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            AppendEscaped(out, c);
        }
    }
    return out;
}

std::string UrlEncoding::EncodeFormComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if (IsAlphaNumeric(c) || c == '*' || c == '-' || c == '.' || c == '_') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            AppendEscaped(out, c);
        }
    }
    return out;
}

}  // namespace Engine
