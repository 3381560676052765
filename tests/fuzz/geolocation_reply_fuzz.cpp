#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/net/UrlEncoding.h"
#include "engine/reflection/RecordSerializer.h"
#include "playerdata/segmentation/GeoLocationData.h"
#include "playerdata/segmentation/PublicIpAddress.h"
#include "tests/fuzz/FuzzRegistry.h"

// The public-IP answer goes into the lookup's address, the lookup's reply into the location
// record: the first byte picks which one reads the rest.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > kMaxFuzzInput) return 0;
    RegisterProgramTypesOnce();
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        auto address = Zarvex::GeoLocation::PublicIpAddress::Parse(text);
        if (!address) return 0;
        // Only an address literal may reach the URL.
        if (address->empty() || address->size() > 45) __builtin_trap();
        for (char c : *address)
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '.' ||
                  c == ':'))
                __builtin_trap();
        (void)Engine::UrlEncoding::EscapeDataString(*address);
        return 0;
    }
    Zarvex::GeoLocation::GeoLocationData record;
    if (!Engine::RecordSerializer::FromJsonOverwrite(text, record)) return 0;
    (void)record.CountryCode();
    (void)record.City();
    (void)record.Region();
    (void)Engine::RecordSerializer::ToJson(record);
    return 0;
}
