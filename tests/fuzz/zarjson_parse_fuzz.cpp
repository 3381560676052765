// Feeds arbitrary text to the reader. Whatever it reads must write out, read back and write out
// again as the same text, and nothing may crash or leak.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/json/ZarJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Zarvex::Json;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    JSON::ParseResult first = JSON::TryParse(text);
    if (!first.Ok() || !first.Root.HasNode()) return 0;
    std::string written = first.Root.ToString();
    JSON::ParseResult second = JSON::TryParse(written);
    if (!second.Ok() || !second.Root.HasNode()) __builtin_trap();
    if (second.Root.ToString() != written) __builtin_trap();
    // The typed reads and the placeholder paths on whatever came in.
    JSONValue root = first.Root;
    (void)root[0]["a"].AsInt();
    (void)root["k"][1].AsBool();
    try {
        (void)SerializableJSONNode::ParseStringResult(std::string(text));
    } catch (const JSONException&) {
        // reader failures of bracketed texts are expected
    }
    return 0;
}
