#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/appid/VersionNumber.h"
#include "foundation/dates/DateDataCacheConverter.h"

// Version texts come from settings and the stored app identity, legacy install dates from an
// older version's records: any bytes read as a value or as none.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1024 * 1024) return 0;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    using Zarvex::ApplicationId::VersionNumber;
    if (auto version = VersionNumber::TryParse(text)) {
        // What was read writes out as a version that reads back the same.
        auto again = VersionNumber::TryParse(version->ToString());
        if (!again || !(*again == *version)) __builtin_trap();
    }
    if (auto date = Zarvex::Dates::DateDataCacheConverter::ParseLegacyInstallDate(text)) {
        if (date->Year() < 1 || date->Year() > 9999) __builtin_trap();
    }
    return 0;
}
