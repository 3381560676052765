/*
 * Decides whether a newer location record should replace the current one, and also prints and
 * registers the record. ShouldChangeFor looks at the country codes first and falls back to a
 * score, summed from PropToKeep terms, only when the newer record would lose a known code. Nothing
 * here changes a record; replacing it is up to the caller.
 */
#include "playerdata/segmentation/GeoLocationData.h"
#include "engine/reflection/TypeBuilder.h"

#include <charconv>

namespace Zarvex::GeoLocation {
namespace {

// Empty text and the default both count as no value. The match is exact, so "Unknown" with a
// capital counts as set.
bool IsUnset(const std::string& value) {
    return value.empty() || value == GeoLocationData::Unknown;
}

std::string FloatText(float value) {
    char buffer[32];
    // Writes the shortest text that reads back as the same float, so 0.85f gives "0.85" where
    // std::to_string would give "0.850000". No terminator is written, hence the end taken from
    // result.ptr.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

bool GeoLocationData::AreCriticalPropertiesSet() const {
    return !IsUnset(geoplugin_countryCode);
}

bool GeoLocationData::ShouldChangeFor(const GeoLocationData* newerData) const {
    if (!newerData) return false;
    // A newer record with a country code wins even if its other fields are emptier.
    if (newerData->AreCriticalPropertiesSet()) return true;
    if (!AreCriticalPropertiesSet()) return true;
    // Reached only when this record has a country code and the newer one has none, so the score
    // already carries -2 for that field.
    return IsOtherMoreComplete(*newerData);
}

int GeoLocationData::PropToKeep(const std::string& oldValue, const std::string& newValue) {
    // Tested first so that two equal unset values count 0 and not +1.
    if (oldValue == newValue) return 0;
    if (IsUnset(oldValue)) return 1;
    if (IsUnset(newValue)) return -1;
    return 1;
}

// Positive favours `other`. If it lacks the country code but adds a region code and a city, the
// codes sum to 0 and the total is 1; if it adds only the city, the total is -2 + 1 = -1.
int GeoLocationData::CompletenessScore(const GeoLocationData& other) const {
    int codes = PropToKeep(geoplugin_continentCode, other.geoplugin_continentCode) +
                PropToKeep(geoplugin_countryCode, other.geoplugin_countryCode) +
                PropToKeep(geoplugin_regionCode, other.geoplugin_regionCode) +
                PropToKeep(geoplugin_areaCode, other.geoplugin_areaCode);
    // Here -1 is the unset value: equal gives 0, a value lost gives -1, and a value gained or
    // changed gives +1.
    int inEU = geoplugin_inEU == other.geoplugin_inEU ? 0 : other.geoplugin_inEU == -1 ? -1 : 1;
    // Codes count double, so the four of them give up to 8 and the other six terms up to 6, a
    // range of -14 to 14.
    return 2 * codes + inEU + PropToKeep(geoplugin_continentName, other.geoplugin_continentName) +
           PropToKeep(geoplugin_countryName, other.geoplugin_countryName) +
           PropToKeep(geoplugin_regionName, other.geoplugin_regionName) +
           PropToKeep(geoplugin_region, other.geoplugin_region) +
           PropToKeep(geoplugin_city, other.geoplugin_city);
}

bool GeoLocationData::IsOtherMoreComplete(const GeoLocationData& otherData) const {
    // A tie goes to the other record: losing the country code (-2) while gaining a city and a
    // region name (+2) gives 0 and so true.
    return CompletenessScore(otherData) >= 0;
}

std::string GeoLocationData::ToString() const {
    std::string text = "GeoLocationdata =";
    // Appends to `text` by reference, so the call order is the output order. The newline comes
    // before each entry, which leaves none at the end.
    auto line = [&text](const char* name, const std::string& value) {
        text += std::string("\n") + name + ": " + value;
    };
    line("geoplugin_request", geoplugin_request);
    line("geoplugin_status", std::to_string(geoplugin_status));
    line("geoplugin_delay", geoplugin_delay);
    line("geoplugin_credit", geoplugin_credit);
    line("geoplugin_city", geoplugin_city);
    line("geoplugin_region", geoplugin_region);
    line("geoplugin_regionCode", geoplugin_regionCode);
    line("geoplugin_regionName", geoplugin_regionName);
    line("geoplugin_areaCode", geoplugin_areaCode);
    line("geoplugin_dmaCode", geoplugin_dmaCode);
    line("geoplugin_countryCode", geoplugin_countryCode);
    line("geoplugin_countryName", geoplugin_countryName);
    line("geoplugin_inEU", std::to_string(geoplugin_inEU));
    line("geoplugin_euVATrate", std::to_string(geoplugin_euVATrate));
    line("geoplugin_continentCode", geoplugin_continentCode);
    line("geoplugin_continentName", geoplugin_continentName);
    line("geoplugin_latitude", geoplugin_latitude);
    line("geoplugin_longitude", geoplugin_longitude);
    line("geoplugin_locationAccuracyRadius", geoplugin_locationAccuracyRadius);
    line("geoplugin_timezone", geoplugin_timezone);
    line("geoplugin_currencyCode", geoplugin_currencyCode);
    line("geoplugin_currencySymbol", geoplugin_currencySymbol);
    line("geoplugin_currencySymbol_UTF8", geoplugin_currencySymbol_UTF8);
    line("geoplugin_currencyConverter", FloatText(geoplugin_currencyConverter));
    return text;
}

void GeoLocationData::RegisterType(Engine::TypeRegistry& registry) {
    using Data = GeoLocationData;
    // Fields are listed by hand here and in ToString, so a new one must be added to both to be
    // registered and printed.
    registry.Class<Data>("Zarvex.GeoLocation.GeoLocationData")
        .Field("geoplugin_request", &Data::geoplugin_request)
        .Field("geoplugin_status", &Data::geoplugin_status)
        .Field("geoplugin_delay", &Data::geoplugin_delay)
        .Field("geoplugin_credit", &Data::geoplugin_credit)
        .Field("geoplugin_city", &Data::geoplugin_city)
        .Field("geoplugin_region", &Data::geoplugin_region)
        .Field("geoplugin_regionCode", &Data::geoplugin_regionCode)
        .Field("geoplugin_regionName", &Data::geoplugin_regionName)
        .Field("geoplugin_areaCode", &Data::geoplugin_areaCode)
        .Field("geoplugin_dmaCode", &Data::geoplugin_dmaCode)
        .Field("geoplugin_countryCode", &Data::geoplugin_countryCode)
        .Field("geoplugin_countryName", &Data::geoplugin_countryName)
        .Field("geoplugin_inEU", &Data::geoplugin_inEU)
        .Field("geoplugin_euVATrate", &Data::geoplugin_euVATrate)
        .Field("geoplugin_continentCode", &Data::geoplugin_continentCode)
        .Field("geoplugin_continentName", &Data::geoplugin_continentName)
        .Field("geoplugin_latitude", &Data::geoplugin_latitude)
        .Field("geoplugin_longitude", &Data::geoplugin_longitude)
        .Field("geoplugin_locationAccuracyRadius", &Data::geoplugin_locationAccuracyRadius)
        .Field("geoplugin_timezone", &Data::geoplugin_timezone)
        .Field("geoplugin_currencyCode", &Data::geoplugin_currencyCode)
        .Field("geoplugin_currencySymbol", &Data::geoplugin_currencySymbol)
        .Field("geoplugin_currencySymbol_UTF8", &Data::geoplugin_currencySymbol_UTF8)
        .Field("geoplugin_currencyConverter", &Data::geoplugin_currencyConverter);
}

}  // namespace Zarvex::GeoLocation
