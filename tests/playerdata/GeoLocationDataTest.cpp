/*
 * Checks how one geolocation record is judged against another, how a record prints, and which text
 * counts as an IP address. The completeness tests climb from the term of a single property,
 * through the score summed over a record, to the decision whether the current record gives way.
 * The parse test feeds raw service answers to a parser that returns either the bare address or
 * nothing. Each test builds its own records, so no state passes between them.
 */
#include <gtest/gtest.h>

#include "playerdata/segmentation/GeoLocationData.h"
#include "playerdata/segmentation/PublicIpAddress.h"

using Zarvex::GeoLocation::GeoLocationData;
using Zarvex::GeoLocation::PublicIpAddress;

namespace {

GeoLocationData Located(const char* countryCode, const char* region = "unknown",
                        const char* city = "unknown") {
    GeoLocationData data;
    data.geoplugin_countryCode = countryCode;
    data.geoplugin_region = region;
    data.geoplugin_city = city;
    return data;
}

TEST(GeoLocationCompleteness, PropertyTerms) {
    struct Case {
        const char* oldValue;
        const char* newValue;
        int term;
    };
    // An empty text and "unknown" both count as absent: gaining a value gives +1, losing one gives
    // -1. A change between two known values also gives +1, so "FR" to "DE" favours the newer
    // record.
    for (const Case& c : std::vector<Case>{{"FR", "FR", 0},
                                           {"", "", 0},
                                           {"unknown", "unknown", 0},
                                           {"unknown", "FR", 1},
                                           {"", "FR", 1},
                                           {"FR", "unknown", -1},
                                           {"FR", "", -1},
                                           {"FR", "DE", 1}}) {
        EXPECT_EQ(GeoLocationData::PropToKeep(c.oldValue, c.newValue), c.term)
            << c.oldValue << " -> " << c.newValue;
    }
}

TEST(GeoLocationCompleteness, WhenTheCurrentRecordIsReplaced) {
    GeoLocationData defaults;
    GeoLocationData germany = Located("DE", "Berlin", "Berlin");
    GeoLocationData noCountryButCity = Located("unknown", "unknown", "Paris");

    EXPECT_FALSE(germany.ShouldChangeFor(nullptr));
    // A newer record with a country always wins; without one it wins only over a record
    // without one, or by the score.
    EXPECT_TRUE(germany.ShouldChangeFor(&defaults) == false);
    // This record loses both region and city against germany, yet its known country code is enough
    // to replace it.
    GeoLocationData france = Located("FR");
    EXPECT_TRUE(germany.ShouldChangeFor(&france));
    EXPECT_TRUE(defaults.ShouldChangeFor(&noCountryButCity));
    // Country code lost: -2, city changed: +1.
    EXPECT_EQ(germany.CompletenessScore(noCountryButCity), -2 - 1 + 1);
    // The -1 in the sum above is the lost region, so the score of -2 cannot make up for the
    // missing country.
    EXPECT_FALSE(germany.ShouldChangeFor(&noCountryButCity));

    // The inEU term: equal 0, new unknown -1, else +1.
    GeoLocationData inEu = defaults;
    inEu.geoplugin_inEU = 1;
    EXPECT_EQ(defaults.CompletenessScore(inEu), 1);
    EXPECT_EQ(inEu.CompletenessScore(defaults), -1);
    // The codes count twice.
    GeoLocationData coded = defaults;
    coded.geoplugin_continentCode = "EU";
    coded.geoplugin_areaCode = "75";
    // Two codes are gained and each weighs 2, hence 2 + 2 = 4.
    EXPECT_EQ(defaults.CompletenessScore(coded), 4);
    // An equal record scores 0 and still passes, so a tie goes to the other record.
    EXPECT_TRUE(defaults.IsOtherMoreComplete(defaults));
}

TEST(GeoLocationCompleteness, TextForm) {
    std::string text = Located("FR").ToString();
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix check.
    EXPECT_EQ(text.rfind("GeoLocationdata =\ngeoplugin_request: unknown\ngeoplugin_status: -1\n", 0), 0u)
        << text;
    EXPECT_NE(text.find("\ngeoplugin_countryCode: FR\n"), std::string::npos);
    // The expected tail is 32 characters long, so the text must end there without a final line
    // break.
    EXPECT_EQ(text.substr(text.size() - 32), "\ngeoplugin_currencyConverter: -1");
}

TEST(PublicIpAddressParse, OnlyOneAddressLiteral) {
    struct Case {
        std::string answer;
        const char* parsed;  // null: refused
    };
    // Blanks and line ends around an address are dropped, but anything else beside it refuses the
    // whole answer. The explicit length of 16 keeps the zero byte and the text after it in the
    // string. The last case is refused for its length, since a leading blank alone is accepted.
    std::vector<Case> cases = {
        {"203.0.113.7", "203.0.113.7"},
        {" 203.0.113.7\r\n", "203.0.113.7"},
        {"2001:db8::1\n", "2001:db8::1"},
        {"::ffff:192.0.2.1", "::ffff:192.0.2.1"},
        {"", nullptr},
        {"   \n", nullptr},
        {"<html>203.0.113.7</html>", nullptr},
        {"203.0.113.7 198.51.100.1", nullptr},
        {"203.0.113.7:8080", nullptr},
        {"203.0.113.7/24", nullptr},
        {"256.0.0.1", nullptr},
        {"fe80::1%eth0", nullptr},
        {std::string("203.0.113.7\0&x=1", 16), nullptr},
        {std::string(200, ' ') + "203.0.113.7", nullptr},
    };
    for (const Case& c : cases) {
        auto parsed = PublicIpAddress::Parse(c.answer);
        if (c.parsed) {
            EXPECT_EQ(parsed, std::optional<std::string>(c.parsed)) << c.answer;
        } else {
            EXPECT_EQ(parsed, std::nullopt) << c.answer;
        }
    }
}

}  // namespace
