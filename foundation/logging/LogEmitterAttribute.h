#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Zarvex::Logging {

// A class marker carrying the emitter id of the marked class, for the stack-frame inference.
// Marked classes are named by their dotted qualified name ("Zarvex.Store.DataCacheLocal").
class LogEmitterAttribute {
public:
    explicit LogEmitterAttribute(std::string id) : Id(std::move(id)) {}
    std::string Id;

    static void Mark(std::string_view qualifiedTypeName, std::string id);
    static std::optional<std::string> IdOf(std::string_view qualifiedTypeName);
};

}  // namespace Zarvex::Logging
