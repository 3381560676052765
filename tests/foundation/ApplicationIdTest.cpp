/*
 * Starts the identity and shared-data services through the registry and checks their answers for a
 * shipped, authored, incomplete, missing or broken settings asset. A test that needs its own asset
 * or application identifier puts it in place before starting the services, since shared data uses
 * the identity while it starts. Log checks are part of the contract: an empty list means that the
 * run reported nothing. Version parsing is tested on its own, without services.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/appid/ApplicationIdService.h"
#include "foundation/appid/ApplicationIdSettings.h"
#include "foundation/appid/ApplicationIdentifier.h"
#include "foundation/appid/VersionNumber.h"
#include "foundation/json/JSONValue.h"
#include "foundation/shareddata/SharedData.h"
#include "tests/foundation/ServicesRun.h"

using Zarvex::ApplicationId::ApplicationIdentifier;
using Zarvex::ApplicationId::ApplicationIdService;
using Zarvex::ApplicationId::ApplicationIdSettings;
using Zarvex::ApplicationId::VersionNumber;
using Zarvex::Services::ServiceStatus;
using Zarvex::Sharing::SharedData;
using Lines = std::vector<std::string>;

namespace {

class Identity : public Tests::ServicesRun {
protected:
    void TearDown() override {
        // The identifier is static state, so a value set by one test would otherwise carry over
        // into the next.
        ApplicationIdentifier::Set("");
        ServicesRun::TearDown();
    }
    ApplicationIdService* StartIdentity() {
        // Shared data is started along with the identity because it writes its version keys from
        // it.
        Start({Tests::ApplicationIdName, Tests::SharedDataName});
        return Service<ApplicationIdService>();
    }
};

// The shipped asset gives the app's identity; nothing is written on the way.
TEST_F(Identity, ShippedAssetGivesTheIdentity) {
    auto* identity = StartIdentity();
    ASSERT_NE(identity, nullptr);
    EXPECT_EQ(identity->OrgSlug(), "zarvex");
    EXPECT_EQ(identity->AppSlug(), "travor-race");
    EXPECT_EQ(identity->EntityId(), "zarvex.travor-race");
    EXPECT_EQ(identity->Version(), "1.0.0");
    EXPECT_EQ(identity->BuildNumber(), 1);
    EXPECT_EQ(identity->VersionCode(), 1);
    // A part that the text does not give is -1, not 0: "1.0.0" has three parts, so the fourth is
    // -1.
    EXPECT_EQ(identity->VersionAsObject(), (VersionNumber{1, 0, 0, -1}));
    EXPECT_EQ(log.Take(), Lines{});
}

TEST_F(Identity, AuthoredValuesGiveEntityIdAndVersionValue) {
    // The build number and version code differ, so a getter that returned the wrong one would be
    // caught. The entity id joins the two slugs with a dot.
    WriteAsset(
        "ApplicationId/ApplicationIdSettings",
        R"({"_orgSlug":"zarvex","_appSlug":"run","_version":"1.2.3","_buildNumber":57,"_versionCode":12})");
    auto* identity = StartIdentity();
    EXPECT_EQ(identity->EntityId(), "zarvex.run");
    EXPECT_EQ(identity->VersionAsObject(), (VersionNumber{1, 2, 3, -1}));
    EXPECT_EQ(identity->BuildNumber(), 57);
    EXPECT_EQ(identity->VersionCode(), 12);
}

TEST_F(Identity, VersionTextThatIsNotAVersionGivesZeroZero) {
    WriteAsset("ApplicationId/ApplicationIdSettings", R"({"_appSlug":"run","_version":"abc"})");
    auto* identity = StartIdentity();
    EXPECT_EQ(identity->Version(), "abc");
    EXPECT_EQ(identity->VersionAsObject(), (VersionNumber{0, 0, -1, -1}));
    EXPECT_EQ(identity->VersionAsObject().ToString(), "0.0");
    EXPECT_EQ(identity->OrgSlug(), "zarvex");  // a field absent from the file keeps its default
}

// Missing or unreadable: the error line, SUCCESS, and empty texts and 0 for every getter.
TEST_F(Identity, MissingOrBrokenAssetGivesEmptyIdentity) {
    for (bool broken : {false, true}) {
        // The test framework has already run SetUp() once, so the fixture is taken down and
        // rebuilt by hand to give both rounds a fresh registry and log.
        TearDown();
        SetUp();
        WithoutContent();
        // The text stops after a comma with no closing brace. The slug "run" can be read in it,
        // yet it must not come through: a broken file counts as a whole, just like a missing one.
        if (broken) WriteAsset("ApplicationId/ApplicationIdSettings", R"({"_appSlug": "run",)");
        auto* identity = StartIdentity();
        ASSERT_NE(identity, nullptr) << broken;
        EXPECT_EQ(registry->GetServiceStatus<ApplicationIdService>(), ServiceStatus::SUCCESS);
        EXPECT_EQ(identity->OrgSlug(), "");
        EXPECT_EQ(identity->AppSlug(), "");
        // With both slugs empty, the id is empty too, not a lone dot.
        EXPECT_EQ(identity->EntityId(), "");
        EXPECT_EQ(identity->Version(), "");
        EXPECT_EQ(identity->BuildNumber(), 0);
        EXPECT_EQ(identity->VersionCode(), 0);
        EXPECT_EQ(identity->VersionAsObject(), (VersionNumber{0, 0, -1, -1}));
        auto lines = log.Take();
        // The line is searched for anywhere in the log, so other messages from the start do not
        // matter.
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            std::string("error: ") + ApplicationIdSettings::MissingSettingsLine),
                  lines.end())
            << broken;
        // Shared data still starts over the empty identity.
        EXPECT_EQ(registry->GetServiceStatus<SharedData>(), ServiceStatus::SUCCESS);
    }
}

TEST(VersionNumberParse, TwoToFourNonNegativeParts) {
    struct Case {
        const char* text;
        std::optional<VersionNumber> expected;
    };
    // The rejected texts cover too few and too many parts, empty parts in the middle and at the
    // end, a sign, trailing letters, a leading space and the empty text. 4294967296 is 2 to the
    // power of 32, one more than an unsigned 32-bit number can hold.
    const Case cases[] = {
        {"1.2", VersionNumber{1, 2, -1, -1}},
        {"1.2.3", VersionNumber{1, 2, 3, -1}},
        {"10.0.2.7", VersionNumber{10, 0, 2, 7}},
        {"1", std::nullopt},
        {"1.2.3.4.5", std::nullopt},
        {"1..2", std::nullopt},
        {"1.2.", std::nullopt},
        {"-1.2", std::nullopt},
        {"1.2a", std::nullopt},
        {" 1.2", std::nullopt},
        {"4294967296.1", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VersionNumber::TryParse(c.text), c.expected) << '"' << c.text << '"';
        // Accepted texts must also print back exactly, which shows that absent parts are left out:
        // {1, 2, -1, -1} gives "1.2".
        if (c.expected) {
            EXPECT_EQ(c.expected->ToString(), c.text);
        }
    }
}

// ---- shared data ----

// On this platform the back end keeps nothing: the version keys written at start read back empty.
TEST_F(Identity, SharedDataBackEndDropsTheVersionKeys) {
    WriteAsset("ApplicationId/ApplicationIdSettings",
               R"({"_appSlug":"run","_version":"1.4.0","_buildNumber":57})");
    // Set before the start, when the version keys are written. The keys read below begin with
    // "run.ota", the end of this identifier.
    ApplicationIdentifier::Set("com.zarvex.run.ota");
    StartIdentity();
    EXPECT_EQ(registry->GetServiceStatus<SharedData>(), ServiceStatus::SUCCESS);
    // An empty string, not nullopt: a back end is there and answers, but it has kept nothing.
    // Without a back end the answer is nullopt.
    EXPECT_EQ(SharedData::GetString("run.ota_version"), std::optional<std::string>(""));
    EXPECT_EQ(SharedData::GetString("run.ota_build"), std::optional<std::string>(""));
    EXPECT_FALSE(SharedData::CanShareData());
    SharedData::SetInt("count", 3);
    SharedData::SetFloat("ratio", 0.5f);
    EXPECT_EQ(SharedData::GetInt("count"), 0);
    EXPECT_EQ(SharedData::GetFloat("ratio"), 0.0f);
    auto node = Zarvex::Json::JSONValue::NewObject();
    node["a"] = 1;
    SharedData::SetJSON("doc", node);
    EXPECT_FALSE(SharedData::GetJSON("doc").HasNode());
    // Dropping the writes is normal on this platform, so it must not be logged.
    EXPECT_EQ(log.Take(), Lines{});
}

TEST_F(Identity, SharedDataWithoutBackEndAnswersNothing) {
    StartIdentity();
    // Resetting the started service releases its controller, which leaves the static calls with no
    // back end.
    Service<SharedData>()->ResetService();
    EXPECT_EQ(SharedData::Controller(), nullptr);
    // A write without a controller has to pass quietly; the reads below then give nullopt, zero or
    // a value without a node.
    SharedData::SetString("k", "v");
    EXPECT_EQ(SharedData::GetString("k"), std::nullopt);
    EXPECT_EQ(SharedData::GetInt("k"), 0);
    EXPECT_EQ(SharedData::GetFloat("k"), 0.0f);
    EXPECT_FALSE(SharedData::CanShareData());
    EXPECT_FALSE(SharedData::GetJSON("k").HasNode());
}

TEST_F(Identity, SharedDataWithoutIdentityServiceSkipsTheVersionKeys) {
    Start({Tests::SharedDataName});
    // The missing identity costs only the version keys: shared data still starts and has its
    // controller.
    EXPECT_EQ(registry->GetServiceStatus<SharedData>(), ServiceStatus::SUCCESS);
    EXPECT_NE(SharedData::Controller(), nullptr);
    auto lines = log.Take();
    // back() on an empty vector is undefined, so the test stops here if nothing was logged.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(),
              "error: [SharedData] ApplicationIdService is not started: the version keys are not written.");
}

}  // namespace
