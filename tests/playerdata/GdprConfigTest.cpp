/*
 * Tests the settings behind the consent pop-up and the client that sends the player's answer. The
 * settings come from GdprConfig::Load, which combines the shipped tables with overlay files
 * written by a test, or are built by hand where only the lookup matters. Texts and fonts are
 * chosen by the device culture, which the tests steer through locale environment variables. The
 * client tests run against the fake backend and look at both the result of the task and the
 * recorded form fields.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/reflection/Resources.h"
#include "playerdata/consent/GdprConfig.h"
#include "playerdata/consent/GdprConsentClient.h"
#include "playerdata/consent/MainPage.h"
#include "tests/playerdata/ConsentFixture.h"

using namespace ConsentTests;
using namespace Zarvex::GDPR;

namespace {

// The locale variables belong to the whole process, so each test takes them away at the start and
// puts them back at the end. Without that, the machine's language would decide the results, and
// one test's culture would leak into the next.
class GdprConfigTest : public ConsentFixture {
protected:
    void SetUp() override {
        ConsentFixture::SetUp();
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            // getenv returns a pointer into the environment, so the text is copied into `saved`
            // before unsetenv may invalidate it.
            const char* value = std::getenv(name);
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override {
        // A variable that was not set before is removed again rather than set to an empty text,
        // because a program can tell the two apart.
        for (auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        ConsentFixture::TearDown();
    }
    // LC_ALL outranks LC_MESSAGES and LANG, so this one variable settles the culture. The settings
    // look the culture up on each request, and a test can therefore switch it on a configuration
    // that is already loaded.
    static void Culture(const char* locale) { setenv("LC_ALL", locale, 1); }
    // An empty optional records that the variable did not exist.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

// Pins the shipped tables by exact ids, flags and counts, so a deliberate change to the asset has
// to be repeated here. The order matters too: the checks below reach purposes by position, where
// index 2 is "third_party_analytics" and index 3 is "in_app_monetisation".
TEST_F(GdprConfigTest, ShippedTablesHoldThePurposesPartnersAndFonts) {
    auto config = GdprConfig::Load();
    ASSERT_NE(config, nullptr);
    const auto& tables = config->StaticConfig;
    std::vector<std::pair<std::string, bool>> purposes;
    for (const auto& p : tables.Purposes) purposes.emplace_back(p.Id, p.Mandatory);
    EXPECT_EQ(purposes,
              (std::vector<std::pair<std::string, bool>>{{"debug_maintain", true},
                                                         {"first_party_analytics", true},
                                                         {"third_party_analytics", false},
                                                         {"in_app_monetisation", false},
                                                         {"user_acquisition_performance_opti", true},
                                                         {"revenue_attribution", true},
                                                         {"install_attribution", true},
                                                         {"product_functionality", true}}));
    EXPECT_EQ(tables.Purposes[3].Partners.size(), 17u);
    EXPECT_EQ(tables.Purposes[2].NeededFlags, std::vector<std::string>{"ANALYTICS_CENTER"});
    EXPECT_EQ(tables._partners.size(), 37u);
    // Checks the links against the rule that the browser wrapper applies, so a partner added with
    // a link it would refuse is noticed here.
    for (const auto& partner : tables._partners)
        EXPECT_TRUE(Platform::Browser::IsAllowed(partner.Url)) << partner.Name;
    EXPECT_TRUE(Platform::Browser::IsAllowed(tables.TermsLink));
    EXPECT_TRUE(Platform::Browser::IsAllowed(tables.PrivacyPolicyLink));
    ASSERT_EQ(tables._customFonts.size(), 3u);
    EXPECT_EQ(tables._customFonts[0].isoCode, "zh");
    EXPECT_EQ(tables._customFonts[0].fontAssetName, "NotoSansTC-Regular SDF");

    // The main page's order of the built-in table.
    std::vector<std::string> sorted;
    // The page does not follow the table: the fourth purpose of the table is shown first and the
    // fifth is shown last.
    for (const auto& p : MainPage::SortedPurposes(tables.Purposes)) sorted.push_back(p.Id);
    EXPECT_EQ(sorted.front(), "in_app_monetisation");
    EXPECT_EQ(sorted.back(), "user_acquisition_performance_opti");
}

// An overlay that would leave the pop-up without purposes is refused; the shipped tables stay.
TEST_F(GdprConfigTest, OverlayWithoutPurposesIsRefused) {
    WriteOverlay("GdprConfig.json",
                 R"({"customTermsUrl": "https://terms.example/", "StaticConfig": {"Purposes": []}})");
    auto config = GdprConfig::Load();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->StaticConfig.Purposes.size(), 8u);
    // The refusal covers the whole overlay. Its terms link was valid, but taking it over alone
    // would mix a refused file with the shipped one.
    EXPECT_TRUE(config->customTermsUrl.empty());
    EXPECT_TRUE(AnyLineHas("has no purposes: it is refused and the shipped asset is used."));

    // This overlay says nothing about the purposes, so it is accepted and all eight shipped ones
    // remain.
    WriteOverlay("GdprConfig.json", R"({"customTermsUrl": "https://terms.example/"})");
    config = GdprConfig::Load();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->StaticConfig.Purposes.size(), 8u);
}

// Letter case is ignored but the whole name has to match: "Runtime" finds nothing, although
// "Runtime Ads" is a partner.
TEST_F(GdprConfigTest, PartnerLinksMatchNamesWithoutRegardToCase) {
    auto config = GdprConfig::Load();
    ASSERT_NE(config, nullptr);
    auto& tables = config->StaticConfig;
    EXPECT_EQ(tables.GetPartnerUrl("applovin"), tables.GetPartnerUrl("AppLovin"));
    // Two missing links would also compare equal in the check above, so the presence of a link
    // needs its own check.
    EXPECT_TRUE(tables.GetPartnerUrl("applovin").has_value());
    for (const char* none : {"Yandex", "Firebase", "Zarlytics", "Runtime"})
        EXPECT_FALSE(tables.GetPartnerUrl(none).has_value()) << none;
    EXPECT_TRUE(tables.GetPartnerUrl("Runtime Ads").has_value());
}

// Every key that the code or a layout asks for has its English text.
TEST_F(GdprConfigTest, EnglishHoldsEveryTextKey) {
    auto config = GdprConfig::Load();
    ASSERT_NE(config, nullptr);
    ASSERT_FALSE(config->LanguageLocalisations.empty());
    // English must be the first entry of the list. The other languages are not checked for
    // completeness here.
    const auto& english = config->LanguageLocalisations.front();
    EXPECT_EQ(english.isoCode, "en");
    // These keys are asked for by code and appear in neither the purposes nor the layouts, so they
    // are listed by hand. A new key used in code has to be added here. The set drops the
    // duplicates that the later sources bring.
    std::set<std::string> keys = {"FIRST_PAGE_LINKS_TERMS",        "FIRST_PAGE_LINKS_PRIVACY",
                                  "MAIN_PAGE_LEGITIMATE_INTEREST", "MAIN_PAGE_LAT",
                                  "MAIN_PAGE_PARTNERS_LIST",       "DETAIL_PAGE_PRIVACY_POLICY"};
    for (const auto& purpose : config->StaticConfig.Purposes) {
        keys.insert(purpose.TitleKey);
        keys.insert(purpose.DescriptionKey);
    }
    for (const char* layout : {"GDPRInternal/GDPR_LAYOUT_Portrait", "GDPRInternal/GDPR_LAYOUT_Landscape"}) {
        auto json = Engine::Resources::LoadJson(layout);
        ASSERT_TRUE(json) << layout;
        // Walks a layout of any depth. An object gives up its non-empty text keys and is then
        // searched field by field, an array is searched item by item, and any other node ends the
        // branch. It is a std::function captured by reference because the lambda has to call
        // itself.
        std::function<void(const Engine::OrderedJson&)> visit = [&](const Engine::OrderedJson& node) {
            if (node.is_object()) {
                for (const char* field : {"TextKey", "LatTextKey"})
                    if (node.contains(field) && node[field].is_string() &&
                        !node[field].get<std::string>().empty())
                        keys.insert(node[field].get<std::string>());
                for (const auto& item : node.items()) visit(item.value());
            } else if (node.is_array()) {
                for (const auto& item : node) visit(item);
            }
        };
        visit(*json);
    }
    for (const auto& key : keys) {
        auto text = english.GetTranslation(key);
        EXPECT_TRUE(text && !text->empty()) << key;
    }
}

// Only the language part of the locale counts: fr_CA picks "fr" even though the list has an entry
// "fr-CA". A language without an entry, such as German here, falls back to "en".
TEST_F(GdprConfigTest, LocalisationFollowsTheDeviceCulture) {
    GdprConfig config;
    for (const char* code : {"en", "fr", "fr-CA"}) config.LanguageLocalisations.emplace_back(code);
    config.LanguageLocalisations[1].AddTranslation("HELLO", "Bonjour");
    // The first text for a key wins, so this second one has no effect and "Bonjour" is what the
    // lookup below returns.
    config.LanguageLocalisations[1].AddTranslation("HELLO", "Salut");
    struct Case {
        const char* locale;
        const char* chosen;
    };
    for (auto c : {Case{"fr_CA.UTF-8", "fr"}, Case{"de_DE.UTF-8", "en"}, Case{"fr_FR.UTF-8", "fr"}}) {
        Culture(c.locale);
        ASSERT_NE(config.GetLanguageLocalisation(), nullptr);
        EXPECT_EQ(config.GetLanguageLocalisation()->isoCode, c.chosen) << c.locale;
    }
    Culture("fr_BE.UTF-8");
    EXPECT_EQ(config.GetTranslation("HELLO"), "Bonjour");
    EXPECT_FALSE(config.GetTranslation("MISSING").has_value());
    // A configuration without languages has no entry to fall back to, so both lookups must answer
    // with nothing instead of reading the front of an empty list.
    EXPECT_FALSE(GdprConfig{}.GetTranslation("HELLO").has_value());
    EXPECT_EQ(GdprConfig{}.GetLanguageLocalisation(), nullptr);
}

// The locale zh_TW leads to the "zh" entry of the font table. The test goes through a missing
// font, a loaded one, a kept one and an unloaded one, all on the same configuration object.
TEST_F(GdprConfigTest, FontsFollowTheCultureAndAreUnloaded) {
    auto config = GdprConfig::Load();
    ASSERT_NE(config, nullptr);
    Culture("zh_TW.UTF-8");
    // The font resources are not shipped: the labels keep their font.
    EXPECT_EQ(config->GetFontAsset(), nullptr);
    WriteOverlay("GDPRInternal/Fonts/NotoSansTC-Regular SDF.json",
                 R"({"fontFile": "fonts/NotoSansTC-Regular.otf"})");
    // The same object failed to find this font a moment ago. A failed lookup must not be
    // remembered, or the font would stay missing after its resource appears.
    auto font = config->GetFontAsset();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->fontFile, "fonts/NotoSansTC-Regular.otf");
    // The same pointer comes back, so the font is loaded once and kept until UnloadAssets lets go
    // of it.
    EXPECT_EQ(config->GetFontAsset(), font);
    config->UnloadAssets();
    EXPECT_EQ(config->StaticConfig._customFonts[0]._fontAssets, nullptr);
    Culture("de_DE.UTF-8");
    // No custom font is listed for German, which also means that the labels keep their own.
    EXPECT_EQ(config->GetFontAsset(), nullptr);
}

// The two replacements work independently of the tables: as long as they are unset the links of
// StaticConfig are used, and once set they win without changing StaticConfig.
TEST_F(GdprConfigTest, LegalLinksPreferTheReplacements) {
    GdprConfig config;
    config.StaticConfig.TermsLink = "https://legal.example/terms";
    config.StaticConfig.PrivacyPolicyLink = "https://legal.example/privacy";
    EXPECT_EQ(config.GetTermsUrl(), "https://legal.example/terms");
    EXPECT_EQ(config.GetPrivacyPolicyUrl(), "https://legal.example/privacy");
    config.customTermsUrl = "https://custom.example/terms";
    config.customPrivacyPolicyUrl = "https://custom.example/privacy";
    EXPECT_EQ(config.GetTermsUrl(), "https://custom.example/terms");
    EXPECT_EQ(config.GetPrivacyPolicyUrl(), "https://custom.example/privacy");
}

// The fraction counts steps of 100 nanoseconds, so 123456700 ns becomes 1234567. The text shows
// local time followed by its offset, and the moment itself is the same in all three cases.
TEST(GdprConsentClientDate, AnswerDateHasSevenFractionDigitsAndTheOffset) {
    using namespace std::chrono;
    // 2024-05-01T12:03:07.1234567Z
    auto moment = system_clock::time_point(
        duration_cast<system_clock::duration>(seconds(1714564987) + nanoseconds(123456700)));
    // `offset` is in seconds east of UTC. 7200 moves 12:03 to 14:03 and gives +02:00. -12600 is
    // three and a half hours, which moves it back to 08:33 and gives -03:30, with hours and
    // minutes under one sign.
    struct Case {
        long offset;
        const char* text;
    };
    for (auto c :
         {Case{7200, "2024-05-01T14:03:07.1234567+02:00"}, Case{0, "2024-05-01T12:03:07.1234567+00:00"},
          Case{-12600, "2024-05-01T08:33:07.1234567-03:30"}}) {
        EXPECT_EQ(GdprConsentClient::FormatAnswerDate(moment, c.offset), c.text);
    }
}

// The consent route's answers: SUCCESS is true, anything else a failure with the reply.
TEST_F(GdprConfigTest, ConsentClientSendsTheFieldsAndFailsOnOtherReplies) {
    // Stored before the services start. The client sends it as the "token" field, and with no
    // reply scripted the backend turns this token down, which makes the first failure.
    Engine::PreferenceStore::Instance()->SetString("ZarvexAuthToken", "not-issued");
    Boot({ZarLoggerName});
    GdprConsentClient client;
    auto refused = client.SendData(R"({"keys":[],"values":[]})", "6.2.2", true, "en",
                                   "2024-05-01T14:03:07.1234567+02:00");
    ASSERT_TRUE(PumpUntilDone(refused));
    ASSERT_TRUE(refused.IsFaulted());
    // The task is already known to be faulted, so Result throws and the checks in the handler are
    // reached.
    try {
        refused.Result();
    } catch (const std::runtime_error& error) {
        EXPECT_NE(
            std::string(error.what()).find("Failed to get data, response: [ZarApiResponse<GdprConsent>]"),
            std::string::npos)
            << error.what();
    }
    // A megabyte-long error message is cut in the failure's text.
    backend.Script("player", "consent/set",
                   Fakes::FakeReply::Json(R"({"status":2,"errors":[{"code":1,"message":")" +
                                              std::string(1024 * 1024, 'm') + R"("}]})",
                                          500));
    // The date is left out here, so the call also covers the default of the last argument.
    auto refusedLong = client.SendData(R"({"keys":[],"values":[]})", "6.2.2", true, "en");
    ASSERT_TRUE(PumpUntilDone(refusedLong));
    ASSERT_TRUE(refusedLong.IsFaulted());
    try {
        refusedLong.Result();
    } catch (const std::runtime_error& error) {
        // The server's message alone has 1048576 characters. The failure text must stay below 4096
        // and still mention the full size, so that a log line remains readable.
        EXPECT_LT(std::string(error.what()).size(), 4096u);
        EXPECT_NE(std::string(error.what()).find("bytes in all)"), std::string::npos);
    }
    backend.Script("player", "consent/set", Fakes::FakeReply::Json(R"({"status":1,"data":{},"errors":[]})"));
    auto accepted = client.SendData(R"({"keys":["debug_maintain"],"values":[2]})", "6.2.2", true, "N/A");
    ASSERT_TRUE(PumpUntilDone(accepted));
    EXPECT_TRUE(accepted.Result());
    auto sent = ConsentRequests();
    // The two refused calls were recorded as well, so the accepted one is at index 2.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].FormField("lat_user"), "true");
    EXPECT_EQ(sent[2].FormField("language"), "N/A");
    EXPECT_EQ(sent[2].FormField("token"), "not-issued");
}

}  // namespace
