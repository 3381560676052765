#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "foundation/json/JSONValue.h"

namespace Zarvex::Json {

class JSONObject;
class JSONArray;

// The tolerant reader. A failure is one of the messages below.
class JSON {
public:
    static constexpr const char* TooManyClosingBrackets = "JSON Parse: Too many closing brackets";
    static constexpr const char* QuotationMarksMessedUp =
        "JSON Parse: Quotation marks seems to be messed up.";
    static constexpr const char* BadUnicodeEscape =
        "JSON Parse: Bad \\u escape, four hexadecimal digits expected";
    static constexpr const char* ValueOutsideContainer = "JSON Parse: Value outside of any object or array";

    struct ParseResult {
        JSONValue Root;                    // the root container, or nothing
        std::optional<std::string> Error;  // set when the reading failed; Root is then nothing
        bool Ok() const { return !Error.has_value(); }
    };

    // The root container of the text, nothing for an empty text or a text without a bracket;
    // throws JSONException with one of the messages above when the reading fails.
    static JSONValue Parse(std::string_view text);
    // The same reading, with the failure as a value.
    static ParseResult TryParse(std::string_view text);

    // Appends the text of a quoted JSON text with its escapes undone (b f n r t, \uXXXX, any other
    // character gives itself); false on a bad \u escape or a backslash at the very end.
    static bool Unescape(std::string_view escaped, std::string& out);

private:
    // The containers let the reader add straight into them.
    struct Reader;
    friend class JSONObject;
    friend class JSONArray;
};

}  // namespace Zarvex::Json
