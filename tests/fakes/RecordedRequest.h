#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Fakes {

// A request as a fake peer received it.
struct RecordedRequest {
    using Field = std::pair<std::string, std::string>;

    struct Part {
        std::string Name;
        std::string FileName;  // empty for a plain field
        std::string ContentType;
        std::string Data;
    };

    std::string Method;
    std::string Path;   // decoded, without the query
    std::string Query;  // as sent, without the "?"
    // Grouped by name (the server's parser does not keep their order).
    std::vector<Field> Headers;
    // The raw body; empty for multipart/form-data, whose parts are in Parts, in order.
    std::string Body;
    std::vector<Part> Parts;

    // Names compare without regard to case.
    std::optional<std::string> Header(std::string_view name) const;
    bool HasHeader(std::string_view name) const { return Header(name).has_value(); }

    // The body read as application/x-www-form-urlencoded, in the order sent.
    std::vector<Field> FormFields() const { return ParseForm(Body); }
    std::vector<Field> QueryFields() const { return ParseForm(Query); }
    // The first form field of that name.
    std::optional<std::string> FormField(std::string_view name) const;

    // Splits name=value pairs on "&", decoding "+" and %XX; a malformed escape stays as it is.
    static std::vector<Field> ParseForm(std::string_view text);
    static std::string DecodeFormComponent(std::string_view text);
};

}  // namespace Fakes
