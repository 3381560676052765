/*
 * Recognises the two boolean words in trimmed text and reports whether one was found.
 */
#include "foundation/json/JSONBool.h"
#include "engine/core/TextReading.h"

#include <cctype>

namespace Zarvex::Json {

namespace {
using Engine::TextReading::EqualsIgnoreCase;
using Engine::TextReading::Trim;

}  // namespace

bool JSONBool::TryReadBool(std::string_view text, bool& value) {
    text = Trim(text);
    if (EqualsIgnoreCase(text, "true")) {
        value = true;
        return true;
    }
    if (EqualsIgnoreCase(text, "false")) {
        value = false;
        return true;
    }
    // Here value keeps what the caller had, as for "1" or an empty text.
    return false;
}

}  // namespace Zarvex::Json
