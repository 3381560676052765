#include "playerdata/backend/SecretRedactor.h"

#include <array>

namespace Zarvex::Api {
namespace {

constexpr std::array<std::string_view, 4> kWords = {"token", "signature", "salt", "password"};
constexpr std::string_view kRedacted = "<redacted>";

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool NamesSecret(std::string_view name) {
    for (std::string_view word : kWords) {
        if (name.size() < word.size()) continue;
        for (std::size_t at = 0; at + word.size() <= name.size(); ++at) {
            std::size_t i = 0;
            while (i < word.size() && Lower(name[at + i]) == word[i]) ++i;
            if (i == word.size()) return true;
        }
    }
    return false;
}

// A JSON member whose name (a quoted run without quotes) holds one of the words: its value, a
// string (to its closing quote, or to the end when cut off) or a bare run up to , } ] or space,
// becomes "<redacted>".
std::string RedactJsonMembers(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    std::size_t copied = 0;
    std::size_t open = text.find('"');
    while (open != std::string_view::npos) {
        std::size_t close = text.find('"', open + 1);
        if (close == std::string_view::npos) break;
        std::size_t next = close;  // a failed member may start at its own closing quote
        if (NamesSecret(text.substr(open + 1, close - open - 1))) {
            std::size_t at = close + 1;
            while (at < n && IsSpace(text[at])) ++at;
            if (at < n && text[at] == ':') {
                ++at;
                while (at < n && IsSpace(text[at])) ++at;
                std::size_t end = at;
                if (at < n && text[at] == '"') {
                    end = at + 1;
                    while (end < n && text[end] != '"') {
                        if (text[end] == '\\') {
                            if (end + 1 >= n) break;  // a lone backslash at the end stays
                            ++end;
                        }
                        ++end;
                    }
                    if (end < n && text[end] == '"') ++end;  // the closing quote
                } else {
                    while (end < n && text[end] != ',' && text[end] != '}' && text[end] != ']' &&
                           !IsSpace(text[end]))
                        ++end;
                }
                if (end > at) {
                    out.append(text.substr(copied, at - copied));
                    out.append("\"").append(kRedacted).append("\"");
                    copied = end;
                    next = end;
                    open = text.find('"', next);
                    continue;
                }
            }
        }
        open = next;
    }
    out.append(text.substr(copied));
    return out;
}

// A form field at the start or after &, ? or a space whose name holds one of the words: its
// value, up to the next & or space, becomes <redacted>.
std::string RedactFormFields(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    std::size_t copied = 0;
    auto valueAfterName = [&](std::size_t start) -> std::size_t {
        std::size_t end = start;
        while (end < n && IsNameChar(text[end])) ++end;
        if (end >= n || text[end] != '=' || !NamesSecret(text.substr(start, end - start)))
            return std::string_view::npos;
        return end + 1;
    };
    std::size_t at = 0;
    while (at < n) {
        std::size_t value = std::string_view::npos;
        if (at == 0) value = valueAfterName(0);
        if (value == std::string_view::npos && (text[at] == '&' || text[at] == '?' || IsSpace(text[at])))
            value = valueAfterName(at + 1);
        if (value == std::string_view::npos) {
            ++at;
            continue;
        }
        out.append(text.substr(copied, value - copied));
        out.append(kRedacted);
        std::size_t end = value;
        while (end < n && text[end] != '&' && !IsSpace(text[end])) ++end;
        copied = end;
        at = end;
    }
    out.append(text.substr(copied));
    return out;
}

}  // namespace

std::string SecretRedactor::Redact(std::string_view text) {
    return RedactFormFields(RedactJsonMembers(text));
}

std::string SecretRedactor::ForLog(std::string_view text) {
    if (text.size() <= MaxLoggedBytes) return Redact(text);
    std::size_t cut = MaxLoggedBytes;
    // Back off to the start of a UTF-8 character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    // Cutting first is safe: a member or field cut off after its name still has its rest redacted.
    return Redact(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes in all)";
}

}  // namespace Zarvex::Api
