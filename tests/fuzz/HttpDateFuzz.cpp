#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/dates/HttpDateParser.h"

// A web server's Date field is outside input: any bytes must read as a date or as none.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto date = Zarvex::Dates::HttpDateParser::Parse(text, 2024);
    if (date && (date->Year() < 1 || date->Year() > 9999)) __builtin_trap();
    return 0;
}
