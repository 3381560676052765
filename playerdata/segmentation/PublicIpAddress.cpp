#include "playerdata/segmentation/PublicIpAddress.h"

#include <arpa/inet.h>

namespace Zarvex::GeoLocation {

std::optional<std::string> PublicIpAddress::Parse(std::string_view answer) {
    if (answer.size() > MaxAnswerBytes) return std::nullopt;
    constexpr std::string_view Blanks = " \t\r\n\v\f";
    std::size_t first = answer.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return std::nullopt;
    std::size_t last = answer.find_last_not_of(Blanks);
    std::string address(answer.substr(first, last - first + 1));
    // inet_pton reads up to a NUL; text after one must not ride along into the URL.
    if (address.find('\0') != std::string::npos) return std::nullopt;
    unsigned char buffer[16];
    if (inet_pton(AF_INET, address.c_str(), buffer) == 1) return address;
    if (inet_pton(AF_INET6, address.c_str(), buffer) == 1) return address;
    return std::nullopt;
}

}  // namespace Zarvex::GeoLocation
