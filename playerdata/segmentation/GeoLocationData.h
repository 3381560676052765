#pragma once
#include <cstdint>
#include <string>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::GeoLocation {

// The player's rough location; the field names are the JSON keys of the IP-geolocation
// service. Texts default to "unknown", numbers to -1.
class GeoLocationData {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* Unknown = "unknown";

    const std::string& City() const { return geoplugin_city; }
    const std::string& Region() const { return geoplugin_region; }
    const std::string& CountryCode() const { return geoplugin_countryCode; }
    const std::string& CountryName() const { return geoplugin_countryName; }
    const std::string& ContinentName() const { return geoplugin_continentName; }

    // A country code is known.
    bool AreCriticalPropertiesSet() const;
    // Whether `newerData` (none: no) should replace this record.
    bool ShouldChangeFor(const GeoLocationData* newerData) const;
    // The completeness score of `otherData` against this record is 0 or more.
    bool IsOtherMoreComplete(const GeoLocationData& otherData) const;
    int CompletenessScore(const GeoLocationData& otherData) const;
    // One property's term: 0 equal (or both empty), +1 the old one unset, -1 the new one unset,
    // +1 both set and different.
    static int PropToKeep(const std::string& oldValue, const std::string& newValue);

    std::string ToString() const;

    std::string geoplugin_request = Unknown;
    std::int32_t geoplugin_status = -1;
    std::string geoplugin_delay = Unknown;
    std::string geoplugin_credit = Unknown;
    std::string geoplugin_city = Unknown;
    std::string geoplugin_region = Unknown;
    std::string geoplugin_regionCode = Unknown;
    std::string geoplugin_regionName = Unknown;
    std::string geoplugin_areaCode = Unknown;
    std::string geoplugin_dmaCode = Unknown;
    std::string geoplugin_countryCode = Unknown;
    std::string geoplugin_countryName = Unknown;
    std::int32_t geoplugin_inEU = -1;
    std::int32_t geoplugin_euVATrate = -1;
    std::string geoplugin_continentCode = Unknown;
    std::string geoplugin_continentName = Unknown;
    std::string geoplugin_latitude = Unknown;
    std::string geoplugin_longitude = Unknown;
    std::string geoplugin_locationAccuracyRadius = Unknown;
    std::string geoplugin_timezone = Unknown;
    std::string geoplugin_currencyCode = Unknown;
    std::string geoplugin_currencySymbol = Unknown;
    std::string geoplugin_currencySymbol_UTF8 = Unknown;
    float geoplugin_currencyConverter = -1;
};

}  // namespace Zarvex::GeoLocation
