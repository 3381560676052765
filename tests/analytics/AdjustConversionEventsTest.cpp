/*
 * Checks that day, level and custom-event milestones each track the right Adjust token at the
 * right moment. A start goes through StartRun, the milestone lists are put on the live service,
 * StartServices and Deliver let it run, and the tokens are read back from the simulated SDK.
 * Preferences carry over between launches within a test, so each start builds on the dates and
 * level stored before it. The tracked tokens also add up across launches until the SDK is
 * configured again.
 */
#include "analytics/adjust/AdjustConversionEventsBehaviour.h"
#include "foundation/dates/DateTime.h"
#include "platform/adjust/Adjust.h"
#include "tests/analytics/AnalyticsFixture.h"

namespace {

using Zarvex::Analytics::AdjustConversionEventsBehaviour;
using Zarvex::Dates::DateTime;
using Zarvex::Dates::DateTimeKind;

class AdjustConversionEventsTest : public AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        // The simulated SDK's state is static and outlives a test, and configuring it again
        // empties the list of tracked events.
        Platform::Adjust::Configure({});
    }
    static std::vector<std::string> WithConversions(std::vector<std::string> services = HubServices()) {
        services.push_back(Game::Ports::ILevelConversionEvents::ServiceTypeName);
        return services;
    }
    // The device clock at this local date and time (days counted from 2024-03-01).
    static DateTime Local(int day, int hour, int minute = 0) {
        // The day offset is added as a time span, so it may run past the end of a month, while
        // hour and minute go into FromParts and must form a valid time. Local(3, 8) is 2024-03-04
        // 08:00.
        return *DateTime::FromParts(2024, 3, 1, hour, minute, 0, 0, DateTimeKind::Local) +
               Zarvex::Dates::TimeSpan::FromDays(day);
    }
    static Clock::time_point Utc(DateTime local) {
        // Ticks are units of 100 ns, hence the factor 100 below: 10,000,000 ticks past the epoch
        // become 1,000,000,000 ns, one second. For dates of this century the product fits in 64
        // bits.
        const std::int64_t ticks = local.ToUniversalTime().Ticks() - DateTime::UnixEpochTicks;
        return Clock::time_point(
            std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(ticks * 100)));
    }
    AdjustConversionEventsBehaviour* Conversions() { return Service<AdjustConversionEventsBehaviour>(); }
    static std::vector<std::string> TrackedTokens() {
        std::vector<std::string> tokens;
        for (const auto& tracked : Platform::Adjust::TrackedEvents())
            tokens.push_back(tracked.event.EventToken());
        return tokens;
    }
};

TEST_F(AdjustConversionEventsTest, TheDayMilestoneFiresOnTheFirstStartOfEachNewLocalDay) {
    struct Start {
        int day, hour, minute;
        std::vector<std::string> tokens;  // tracked by the end of this start
    };
    // Calendar days count, not spans of 24 hours: day 1 at 00:10 comes only 14 h 10 min after the
    // install, yet it tracks day1. Day 2 has no milestone, so its starts add nothing. The expected
    // lists are cumulative because the SDK is not reset between starts.
    const std::vector<Start> starts = {
        {0, 10, 0, {}},                             // install
        {0, 23, 50, {}},     {1, 0, 10, {"day1"}},  // just past local midnight
        {2, 9, 0, {"day1"}}, {2, 21, 0, {"day1"}}, {3, 8, 0, {"day1", "day3"}},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE("day " + std::to_string(start.day) + " " + std::to_string(start.hour) + "h");
        StartRun(WithConversions(), Utc(Local(start.day, start.hour, start.minute)));
        ASSERT_NE(Conversions(), nullptr);
        // Set between StartRun and StartServices, so the list is in place before the start that
        // checks the day. Two entries share day 3, and only the first one's token is tracked.
        Conversions()->DaysReached = {{1, "", "day1", ""}, {3, "", "day3", ""}, {3, "", "again3", ""}};
        ASSERT_TRUE(StartServices());
        ASSERT_TRUE(Deliver());
        EXPECT_EQ(TrackedTokens(), start.tokens);
        EndRun();
    }
    // The install date keeps the first start's local ticks through all six starts, while the last
    // session date moves on to the latest start.
    EXPECT_EQ(Prefs().GetString(AdjustConversionEventsBehaviour::INSTALL_DATE_KEY),
              std::to_string(Local(0, 10).Ticks()));
    EXPECT_EQ(Prefs().GetString(AdjustConversionEventsBehaviour::LAST_SESSION_DATE_KEY),
              std::to_string(Local(3, 8).Ticks()));
    EXPECT_FALSE(Prefs().HasKey(AdjustConversionEventsBehaviour::DAY_REACHED_KEY)) << "read, never written";
    EXPECT_EQ(CountLines("Send event $Days retention with threshold 3 with key $day3"), 1);
}

TEST_F(AdjustConversionEventsTest, MilestonesTrackTheirTokenAndMirrorItToTheHub) {
    ASSERT_TRUE(Launch(WithConversions()));
    auto* conversions = Conversions();
    conversions->LevelsReached = {{2, "", "lvl2", ""}, {5, "", "lvl5", ""}, {10, "", "lvl10", ""}};
    conversions->CustomEvents = {
        {"tutorial_done", "", "tut", ""}, {"tutorial_done", "", "tut2", ""}, {"shop_open", "ios", "", "cn"}};
    ASSERT_TRUE(Deliver());
    // Drops what the launch itself sent, so the mirrored events below come from the triggers
    // alone.
    Recorder()->ClearRecorded();
    // A milestone needs its exact level: 2 tracks lvl2, the repeated 2 and the 3 track nothing, 6
    // jumps over 5 without tracking lvl5, and 10 tracks lvl10.
    for (int level : {2, 2, 3, 6, 10}) conversions->TriggerLevelReached(level);
    // Only the exact "tutorial_done" yields a token, and only that of its first entry. The empty
    // name, the other casing and the unknown name match nothing, and shop_open has an empty third
    // field, the one "tut" is taken from.
    for (const char* name : {"", "Tutorial_done", "shop_open", "tutorial_done", "unknown"})
        conversions->TriggerCustomByName(name);
    ASSERT_TRUE(Deliver());

    EXPECT_EQ(TrackedTokens(), (std::vector<std::string>{"lvl2", "lvl10", "tut"}));
    for (const auto& tracked : Platform::Adjust::TrackedEvents()) {
        EXPECT_TRUE(tracked.event.CallbackParameters().empty());
        EXPECT_FALSE(tracked.event.Revenue().has_value());
    }
    std::vector<std::pair<std::string, std::string>> mirrored;
    for (const auto* event : Recorder()->Events())
        if (event->Key == "sent_adjust_conversion_event")
            mirrored.emplace_back(Text(*event, "adjust_event_name"), Text(*event, "adjust_event_token"));
    EXPECT_EQ(mirrored,
              (std::vector<std::pair<std::string, std::string>>{
                  {"2 level reached", "lvl2"}, {"10 level reached", "lvl10"}, {"tutorial_done", "tut"}}));
    EXPECT_EQ(CountLines("Send custom event tutorial_done with key $tut"), 1);
    EXPECT_EQ(Prefs().GetInt(AdjustConversionEventsBehaviour::LEVEL_REACHED_KEY), 10);
    EndRun();

    // Without the hub the attribution event still goes out; only its mirror is lost.
    Platform::Adjust::Configure({});
    ASSERT_TRUE(Launch(WithConversions({"Zarvex.Logging.ZarLogger", "Zarvex.Executor.MainThreadExecutor",
                                        "Zarvex.DataCacheNS.DataCacheLocal"})));
    EXPECT_EQ(Conversions()->LevelReached(), 10) << "the stored level";
    Conversions()->CustomEvents = {{"tutorial_done", "", "tut", ""}};
    Conversions()->TriggerCustomByName("tutorial_done");
    // Read without running any frames: the token is expected as soon as the trigger returns.
    EXPECT_EQ(TrackedTokens(), std::vector<std::string>{"tut"});
}

}  // namespace
