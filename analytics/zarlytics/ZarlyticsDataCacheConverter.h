#pragma once

namespace Zarvex::DataCacheNS {
class DataCacheLocal;
}

namespace Zarvex::Zarlytics {

// The one-time conversions of the older client's stored data: its install record, its failed
// publish calls (handed to the event batcher as batches) and the install-date form.
class ZarlyticsDataCacheConverter {
public:
    static constexpr const char* CONVERSION_DONE_KEY = "ZarlyticsV3DataCacheConversionDoneKey";
    static constexpr const char* FIXED_INSTALL_DATE_KEY = "FixedZarlyticsInstallDate";
    static constexpr const char* DATE_CONVERSION_DONE_KEY = "DateDataCacheConversionDoneKey";
    static constexpr const char* LEGACY_RECORD_KEY = "CommonZarlyticsData";
    static constexpr const char* LEGACY_FAILED_MESSAGES_KEY = "FailedMessagesDataStore";

    static void ConvertDataToV3_0(DataCacheNS::DataCacheLocal& dataCacheLocal);
    static void ConvertOldDataCache(DataCacheNS::DataCacheLocal& dataCacheLocal) {
        ConvertDataToV3_0(dataCacheLocal);
    }

    static void ConvertLegacyInstallData(DataCacheNS::DataCacheLocal& dataCacheLocal);
    static void ConvertLegacyFailedMessages(DataCacheNS::DataCacheLocal& dataCacheLocal);
    static void FixInstallDate(DataCacheNS::DataCacheLocal& dataCacheLocal);
};

}  // namespace Zarvex::Zarlytics
