#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/reflection/RecordSerializer.h"
#include "foundation/dates/OnlineTimeServiceSettings.h"
#include "foundation/services/ServicesManagerSettings.h"
#include "playerdata/backend/AuthResponse.h"
#include "playerdata/backend/ZarApiSettings.h"
#include "playerdata/backend/ZarLoginSettings.h"
#include "playerdata/consent/GdprConsentSettings.h"
#include "playerdata/segmentation/GeoLocationData.h"
#include "playerdata/segmentation/GeoLocationSettings.h"
#include "playerdata/store/DataResponse.h"
#include "tests/fuzz/FuzzRegistry.h"

namespace {
// Reads the text into a fresh record of T; whatever was read writes out and reads back.
template <typename T>
void ReadInto(std::string_view text) {
    T record{};
    Engine::RecordSerializer::ReadResult read = Engine::RecordSerializer::FromJsonOverwrite(text, record);
    if (!read) return;
    std::string written = Engine::RecordSerializer::ToJson(record);
    T again{};
    if (!Engine::RecordSerializer::FromJsonOverwrite(written, again)) __builtin_trap();
}
}  // namespace

// Settings assets (overlaid by a deployment) and backend records (from the network) go through
// the record serialiser: any text reads into them or is refused, never crashes. The first byte
// picks the type.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > kMaxFuzzInput) return 0;
    RegisterProgramTypesOnce();
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 9) {
        case 0:
            ReadInto<Zarvex::Login::ZarLoginSettings>(text);
            break;
        case 1:
            ReadInto<Zarvex::Api::ZarApiSettings>(text);
            break;
        case 2:
            ReadInto<Zarvex::GeoLocation::GeoLocationSettings>(text);
            break;
        case 3:
            ReadInto<Zarvex::Services::ServicesManagerSettings>(text);
            break;
        case 4:
            ReadInto<Zarvex::Dates::OnlineTimeServiceSettings>(text);
            break;
        case 5:
            ReadInto<Zarvex::GDPR::GdprConsentSettings>(text);
            break;
        case 6:
            ReadInto<Zarvex::Login::AuthResponse>(text);
            break;
        case 7:
            ReadInto<Zarvex::DataCacheNS::DataResponse>(text);
            break;
        default:
            ReadInto<Zarvex::GeoLocation::GeoLocationData>(text);
            break;
    }
    return 0;
}
