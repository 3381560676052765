/*
 * Small text helpers that work on bytes and ignore the process locale. The trimming functions
 * narrow a view without copying, and the integer parser trims first, then insists that the whole
 * remainder is a number.
 */
#include "engine/core/TextReading.h"

#include <charconv>
#include <system_error>

namespace Engine::TextReading {

// Compares plain char values, so bytes above 0x7f, which may be negative, need no cast as they
// would with std::isspace.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The result points into the caller's text and must not outlive it; text of white space alone
// gives an empty view.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view Trim(std::string_view text, std::string_view characters) {
    while (!text.empty() && characters.find(text.front()) != std::string_view::npos) text.remove_prefix(1);
    while (!text.empty() && characters.find(text.back()) != std::string_view::npos) text.remove_suffix(1);
    return text;
}

bool TryParseInt64(std::string_view text, std::int64_t& value) {
    text = Trim(text);
    // from_chars takes a leading "-" but not "+"; "+-1" stays refused.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    // Parsed into a local because from_chars would store 12 for "12a" before the end check refuses
    // it. " +42 " gives 42; 9223372036854775808 is one past the range and fails through `ec`.
    std::int64_t parsed = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), parsed, 10);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Equal sizes also make indexing `b` by the length of `a` valid.
    if (a.size() != b.size()) return false;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// The value picks the length; the lead byte carries the top bits and each following byte six more.
// 0x20ac takes three bytes: e2 82 ac. The code point is not checked, so the caller must pass a
// valid one.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xc0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xe0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    } else {
        out.push_back(static_cast<char>(0xf0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    }
}

}  // namespace Engine::TextReading
