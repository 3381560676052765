#pragma once

namespace Zarvex::DataCacheNS {
class DataCacheLocal;
}

namespace Zarvex::Identity {

// Start-up repairs of the stored user id: taken from an older analytics record when missing,
// cleaned of double quotes.
class DataCacheConverter {
public:
    static void ConvertData(DataCacheNS::DataCacheLocal& store);
    static void RetrieveUserIdFromZarlytics(DataCacheNS::DataCacheLocal& store);
    static void GetUserIdFromZarlytics(DataCacheNS::DataCacheLocal& store);
    static void ReformatUserId(DataCacheNS::DataCacheLocal& store);
};

}  // namespace Zarvex::Identity
