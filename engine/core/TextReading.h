#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::TextReading {

// The C locale's white space: space, tab, line feed, carriage return, vertical tab, form feed.
bool IsSpace(char c);

// Without the white space at either end.
std::string_view Trim(std::string_view text);
// Without any of `characters` at either end.
std::string_view Trim(std::string_view text, std::string_view characters);

// Invariant integer text: white space around, an optional sign ("+" or "-", not both),
// decimal digits only, within the 64-bit range. False (value untouched) otherwise.
bool TryParseInt64(std::string_view text, std::int64_t& value);

// ASCII letters compared without case; other bytes as they are.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// One code point as UTF-8 (up to four bytes).
void AppendUtf8(std::string& out, std::uint32_t codePoint);

}  // namespace Engine::TextReading
