/*
 * Checks that the flags component mirrors the groups held by the A/B testing service, whichever of
 * the two comes first. Flags() starts a run, waits for the services, sets groups by name and only
 * then asks for the component, while the second test creates the component before the services are
 * up and reads it again after their start. The last test looks at the service's own group weights
 * instead of the flags.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/ab/MyABTestController.h"
#include "tests/playerdata/SegmentationFixture.h"

namespace {

using Game::MyABTestController;

const std::vector<std::string> AbServices = {
    "Zarvex.DataCacheNS.DataCacheLocal", "Zarvex.Analytics.AnalyticsCenter",
    "Zarvex.Analytics.SessionUtilities", "Zarvex.Abtesting.ABTestingDataStorage",
    "Zarvex.Abtesting.ABTesting"};

class ABFlags : public SegmentationFixture {
protected:
    void SetUp() override {
        SegmentationFixture::SetUp();
        Game::RegisterGameTypes();
    }
    // The services started with these groups, then the flags' component made.
    MyABTestController* Flags(const std::vector<std::pair<std::string, std::string>>& groups) {
        StartRun(AbServices);
        EXPECT_TRUE(RunUntilStarted());
        auto* ab = Service<Zarvex::Abtesting::ABTesting>();
        // EXPECT_TRUE records a failure but carries on, so the null check below has to leave
        // before ab is used. Callers assert on the returned pointer for the same reason.
        EXPECT_TRUE(ab);
        if (!ab) return nullptr;
        for (const auto& [test, group] : groups) EXPECT_TRUE(ab->SetMyGroup(test, group)) << test;
        return MyABTestController::Instance();
    }
};

TEST_F(ABFlags, FlagsByGroupNameWhenMadeAfterTheServicesStarted) {
    struct Case {
        std::string iap, chest;
        bool withPoint, newChestRoom, newSensibility;
    };
    // The IAPBanners group alone decides withPoint, and the two halves of the ChestSensi name
    // decide the other flags separately. ChestASensiB, for example, keeps the old room but turns
    // the new sensibility on.
    const std::vector<Case> cases = {
        {"PointBanner", "ChestASensiA", true, false, false},
        {"PointNoBanner", "ChestASensiB", true, false, true},
        {"NoPointBanner", "ChestBSensiA", false, true, false},
        {"NoPointNoBanner", "ChestBSensiB", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iap + " " + c.chest);
        // DailyRace is WithoutPoint in every row, yet the first two rows expect WithPoint() to be
        // true: the flag follows the IAPBanners group, not the DailyRace one.
        MyABTestController* flags =
            Flags({{"DailyRace", "WithoutPoint"}, {"IAPBanners", c.iap}, {"ChestSensi", c.chest}});
        ASSERT_TRUE(flags);
        EXPECT_EQ(flags->WithPoint(), c.withPoint);
        EXPECT_EQ(flags->NewChestRoom(), c.newChestRoom);
        EXPECT_EQ(flags->NewSensibility(), c.newSensibility);
        EndRun();
    }
}

TEST_F(ABFlags, MadeBeforeTheServicesStartTheFlagsFollowAtTheirStart) {
    MyABTestController* flags = nullptr;
    bool setBeforeStart = true;
    // Made in the first scene, before the registry exists.
    StartRun(AbServices, T0, [&](Zarvex::Abtesting::ABTesting& ab) {
        flags =
            Engine::GameObject::Create("Flags", ab.gameObject()->scene())->AddComponent<MyABTestController>();
        // Read inside the callback because the services have not started yet at this point. The
        // result is kept in a bool and asserted once StartRun has returned.
        setBeforeStart = flags->NewSensibility() || flags->NewChestRoom() || flags->WithPoint();
    });
    ASSERT_TRUE(flags);
    EXPECT_FALSE(setBeforeStart);
    ASSERT_TRUE(RunUntilStarted());
    EXPECT_EQ(MyABTestController::Instance(), flags);
    // Whatever groups were drawn, the flags now match them.
    auto* ab = Service<Zarvex::Abtesting::ABTesting>();
    ASSERT_TRUE(ab);
    const std::string chest = ab->GetGroup("ChestSensi").value_or("");
    const std::string iap = ab->GetGroup("IAPBanners").value_or("");
    EXPECT_EQ(flags->NewSensibility(), chest == "ChestASensiB" || chest == "ChestBSensiB");
    EXPECT_EQ(flags->NewChestRoom(), chest == "ChestBSensiA" || chest == "ChestBSensiB");
    EXPECT_EQ(flags->WithPoint(), iap == "PointBanner" || iap == "PointNoBanner");
}

TEST_F(ABFlags, DailyRaceGroupClearsTheOtherHalfOfTheBannerWeights) {
    for (const std::string daily : {"WithPoint", "WithoutPoint"}) {
        SCOPED_TRACE(daily);
        ASSERT_TRUE(Flags({{"DailyRace", daily}}));
        auto* ab = Service<Zarvex::Abtesting::ABTesting>();
        for (const auto& config : ab->abTestingConfigs) {
            if (config.ABTestName != "IAPBanners") continue;
            const bool withPoint = daily == "WithPoint";
            // Comparing two bools checks both directions at once. With WithPoint, groups[0] must
            // keep a weight above or below zero while groups[2] and groups[3] must be exactly
            // zero; with WithoutPoint it is the reverse.
            EXPECT_EQ(config.groups[0].probability == 0, !withPoint);
            EXPECT_EQ(config.groups[2].probability == 0, withPoint);
            EXPECT_EQ(config.groups[3].probability == 0, withPoint);
        }
        EndRun();
    }
}

}  // namespace
