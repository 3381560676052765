#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/PreferenceStore.h"
#include "playerdata/segmentation/AbTestData.h"
#include "playerdata/segmentation/GeoLocationData.h"
#include "playerdata/store/DataCache.h"
#include "playerdata/store/DataCacheLocal.h"
#include "playerdata/store/OverrideVersions.h"
#include "tests/fuzz/FuzzRegistry.h"

using Zarvex::DataCacheNS::DataCacheLocal;

namespace {
// A folder removed at exit, after the store in it is closed.
struct TempFolder {
    std::string path;
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// One store for the whole run, in a folder of its own.
Engine::PreferenceStore& Store() {
    static TempFolder folder = [] {
        char name[] = "/tmp/stored-values-fuzz-XXXXXX";
        if (!mkdtemp(name)) __builtin_trap();
        return TempFolder{name};
    }();
    static std::unique_ptr<Engine::PreferenceStore> store = [] {
        auto opened = Engine::PreferenceStore::Open(folder.path);
        if (!opened.Store) __builtin_trap();
        return std::move(opened.Store);
    }();
    return *store;
}

template <typename T>
void ReadRecord(std::string_view text, bool wrapped) {
    std::shared_ptr<T> out;
    std::string error;
    if (DataCacheLocal::Deserialize(text, wrapped, out, error) && out)
        (void)DataCacheLocal::Serialize(out.get(), wrapped);
}
}  // namespace

// Stored preference values are read back as the local store reads them; a value changed on
// disk (by hand, by another version, by a bad write) must read or be refused. The first byte
// picks the reader.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > kMaxFuzzInput) return 0;
    RegisterProgramTypesOnce();
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool wrapped = (data[0] & 0x80) == 0;
    switch (data[0] % 7) {
        case 0:
            ReadRecord<std::vector<Zarvex::Abtesting::AbTestData>>(text, wrapped);
            break;  // cached A/B tests
        case 1:
            ReadRecord<Zarvex::GeoLocation::GeoLocationData>(text, wrapped);
            break;  // cached location
        case 2:
            ReadRecord<Zarvex::DataCacheNS::OverrideVersions>(text, wrapped);
            break;
        case 3:
            ReadRecord<std::vector<std::string>>(text, wrapped);
            break;
        case 4: {  // a dictionary (the queues of keys to send)
            std::shared_ptr<Zarvex::DataCacheNS::DataCache::Queue> out;
            std::string error;
            DataCacheLocal::DeserializeDictionary(text, out, error);
            break;
        }
        default: {  // values read through the store: 64-bit integers, records, dictionaries
            Engine::PreferenceStore& store = Store();
            for (const char* key : {"long", "record", "dictionary"}) store.SetString(key, std::string(text));
            DataCacheLocal local(&store);
            (void)local.GetLong("long", 7);
            (void)local.GetObject<Zarvex::GeoLocation::GeoLocationData>("record");
            (void)local.GetDictionary<Zarvex::DataCacheNS::DataCache::Queue>("dictionary");
            break;
        }
    }
    return 0;
}
