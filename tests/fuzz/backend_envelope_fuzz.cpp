#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "playerdata/backend/AuthResponse.h"
#include "playerdata/backend/SecretRedactor.h"
#include "playerdata/backend/TimestampData.h"
#include "playerdata/backend/TimestampResponse.h"
#include "playerdata/backend/ZarApiResponse.h"
#include "playerdata/backend/ZarAuthResponse.h"
#include "playerdata/consent/GdprConsent.h"
#include "playerdata/store/DataResponse.h"
#include "playerdata/store/StandardResponse.h"
#include "tests/fuzz/FuzzRegistry.h"

namespace {
// What the client does with a reply: read the envelope, and quote it in a log line on failure.
template <typename T>
const Zarvex::Api::ZarApiResponse<T>* ReadEnvelope(std::string_view text,
                                                   std::optional<Zarvex::Api::ZarApiResponse<T>>& parsed) {
    std::string error;
    parsed = Zarvex::Api::ZarApiResponse<T>::Parse(text, &error);
    if (!parsed) {
        if (error.size() > 4096) __builtin_trap();  // the reader's message goes into a log line
        if (Zarvex::Api::SecretRedactor::ForLog(text).size() >
            2 * Zarvex::Api::SecretRedactor::MaxLoggedBytes + 64)
            __builtin_trap();
        return nullptr;
    }
    (void)Zarvex::Api::SecretRedactor::ForLog(parsed->ToString());
    return &*parsed;
}
template <typename T>
void Read(std::string_view text) {
    std::optional<Zarvex::Api::ZarApiResponse<T>> parsed;
    ReadEnvelope<T>(text, parsed);
}
}  // namespace

// The backend's reply envelopes of every route are outside input. The first byte picks the route.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > kMaxFuzzInput) return 0;
    RegisterProgramTypesOnce();
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 6) {
        case 0: {  // "player/login", "alias/setup", as the login reads them
            std::optional<Zarvex::Api::ZarApiResponse<Zarvex::Login::AuthResponse>> parsed;
            if (auto* reply = ReadEnvelope<Zarvex::Login::AuthResponse>(text, parsed)) {
                Zarvex::Login::ZarAuthResponse response(*reply);
                (void)response.error();
            }
            break;
        }
        case 1:
            Read<Zarvex::Api::TimestampData>(text);
            break;  // "timestamp"
        case 2:
            Read<Zarvex::Login::TimestampResponse>(text);
            break;  // the login's "timestamp"
        case 3:
            Read<Zarvex::DataCacheNS::DataResponse>(text);
            break;  // "data/get/all"
        case 4:
            Read<Zarvex::DataCacheNS::StandardResponse>(text);
            break;  // "data/save/multiple", "data/remove/user"
        default:
            Read<Zarvex::GDPR::GdprConsent>(text);
            break;  // "consent/set"
    }
    return 0;
}
