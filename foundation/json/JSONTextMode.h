#pragma once

namespace Zarvex::Json {

// How a tree is written: Compact has no blanks and no line breaks.
enum class JSON_TEXTMODE { Compact = 0, Indent = 1 };

}  // namespace Zarvex::Json
