/*
 * Converts version values between dotted text and integers. Parsing gathers the parts first and
 * fills the value only once they have all passed; printing leaves out parts held as -1, so "1.02"
 * parses and prints back as "1.2".
 */
#include "foundation/appid/VersionNumber.h"

#include <charconv>
#include <vector>

namespace Zarvex::ApplicationId {

std::optional<VersionNumber> VersionNumber::TryParse(std::string_view text) {
    std::vector<std::int32_t> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = text.find('.', start);
        std::string_view part =
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // An empty part rejects "", "1..2" and "1.2."; the size test rejects a fifth part.
        if (part.empty() || parts.size() == 4) return std::nullopt;
        // from_chars accepts a leading minus, so "1.-2" has to be stopped here.
        for (char c : part)
            if (c < '0' || c > '9') return std::nullopt;
        std::int32_t value = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // A part above 2147483647 ends here with a range error.
        if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
        parts.push_back(value);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 2) return std::nullopt;
    VersionNumber version;
    version.Major = parts[0];
    version.Minor = parts[1];
    if (parts.size() > 2) version.Build = parts[2];
    if (parts.size() > 3) version.Revision = parts[3];
    return version;
}

std::string VersionNumber::ToString() const {
    std::string text = std::to_string(Major) + "." + std::to_string(Minor);
    if (Build >= 0) text += "." + std::to_string(Build);
    // A revision without a build is not printed, as it would read back as the build.
    if (Build >= 0 && Revision >= 0) text += "." + std::to_string(Revision);
    return text;
}

}  // namespace Zarvex::ApplicationId
