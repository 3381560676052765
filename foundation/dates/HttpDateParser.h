#pragma once
#include <optional>
#include <string_view>

#include "foundation/dates/DateTime.h"

namespace Zarvex::Dates {

// Reads an HTTP date (a response's "Date" field) strictly: the IMF-fixdate form
// "Sun, 06 Nov 1994 08:49:37 GMT" and the two obsolete ones, "Sunday, 06-Nov-94 08:49:37 GMT"
// and "Sun Nov  6 08:49:37 1994". Leading and trailing blanks are allowed, nothing else; texts
// longer than MaxLength are refused unread.
class HttpDateParser {
public:
    static constexpr size_t MaxLength = 64;

    // A UTC date-time, or none. A two-digit year is the one nearest before now + 50 years,
    // with now taken from `referenceYear`.
    static std::optional<DateTime> Parse(std::string_view text, int referenceYear);
};

}  // namespace Zarvex::Dates
