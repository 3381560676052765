#pragma once
#include <string>

namespace Zarvex::IngameEditor::Chat {

// The platform's names of HTTP status codes ("OK", "BadRequest", ...); a code without a name
// is written as its number.
struct HttpStatusNames {
    static std::string Name(long statusCode);
};

}  // namespace Zarvex::IngameEditor::Chat
