/*
 * Drives the date facade with the simulated clock from the fixture, in a zone two hours east of
 * UTC. The tests move elapsed time with Advance and the system's wall time with ShiftUtc or
 * SetUtcNow, then compare readings. Between focus gains the readings follow elapsed time; a focus
 * gain or a Reset makes them start from the system clock again.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "foundation/dates/DateUtilities.h"
#include "tests/foundation/DatesFixture.h"

using namespace Zarvex::Dates;
using namespace DatesTest;

namespace {

class DeviceClockTest : public DatesFixture {};

TEST_F(DeviceClockTest, StartsAtTheSystemClockInBothZones) {
    std::int64_t utcSeconds = UnixSeconds(StartUtc());
    EXPECT_EQ(DateUtilities::GetTimestampSecondsUtc(), utcSeconds);
    // Local timestamps count the local wall clock: UTC plus the zone's two hours.
    EXPECT_EQ(DateUtilities::GetTimestampSeconds(), utcSeconds + 7200);
    EXPECT_EQ(DateUtilities::GetTimestampMillisecondsUtc(), utcSeconds * 1000);
    EXPECT_EQ(DateUtilities::GetTodayUtc().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateUtilities::GetToday().Kind(), DateTimeKind::Local);
    // The seven fraction digits match the 100 ns tick, and the text carries no zone mark.
    EXPECT_EQ(DateUtilities::GetTodayUtc().ToIsoString(), "2024-03-10T12:00:00.0000000");
    EXPECT_EQ(DateUtilities::GetToday().ToIsoString(), "2024-03-10T14:00:00.0000000");
    EXPECT_EQ(DateUtilities::GetTodayUtcStringFormat(), "2024_03_10");
    // Noon is 19792.5 days after the epoch; the integer division drops the half.
    EXPECT_EQ(DateUtilities::GetDaysFromEpochUtc(), utcSeconds / 86400);
}

TEST_F(DeviceClockTest, SystemClockSetBackWhileFocusedIsIgnoredUntilTheNextFocusGain) {
    DateTime first = DateUtilities::GetTodayUtc();
    // Moves the wall time only, so the next reading still shows just the 5 seconds advanced.
    clock->ShiftUtc(-1h);
    clock->Advance(5s);
    DateTime afterShift = DateUtilities::GetTodayUtc();
    EXPECT_EQ((afterShift - first).TotalSeconds(), 5.0);
    clock->Advance(1s);
    EXPECT_GT(DateUtilities::GetTodayUtc(), afterShift);

    Engine::Application::SetFocus(false);
    // Losing focus does not resample; the hour set back shows only after the gain below.
    EXPECT_EQ((DateUtilities::GetTodayUtc() - first).TotalSeconds(), 6.0);
    Engine::Application::SetFocus(true);
    EXPECT_EQ(DateUtilities::GetTodayUtc(), DateTime::FromSystemClock(clock->UtcNow()));
    // The resampled clock may run backwards: 6 seconds passed less the hour gives -3594.
    EXPECT_EQ((DateUtilities::GetTodayUtc() - first).TotalSeconds(), 6.0 - 3600.0);
}

TEST_F(DeviceClockTest, RaisedCheatOffsetJumpsAndLoweredOneHolds) {
    DateTime start = DateUtilities::GetTodayUtc();
    DateUtilities::SetCheatTimeOffset(TimeSpan::FromDays(1));
    EXPECT_EQ((DateUtilities::GetTodayUtc() - start).TotalDays(), 1.0);

    // Without the offset the time would fall back a day, so the last reading is held until elapsed
    // time makes up for it. After 23 hours it is still an hour short, after 24 it is level, and
    // the next 10 seconds count in full.
    DateUtilities::SetCheatTimeOffset(TimeSpan::Zero());
    DateTime held = DateUtilities::GetTodayUtc();
    clock->Advance(23h);
    EXPECT_EQ(DateUtilities::GetTodayUtc(), held);
    clock->Advance(1h);
    EXPECT_EQ(DateUtilities::GetTodayUtc(), held);
    clock->Advance(10s);
    EXPECT_EQ((DateUtilities::GetTodayUtc() - held).TotalSeconds(), 10.0);
    EXPECT_EQ((DateUtilities::GetToday() - DateUtilities::GetTodayUtc()).TotalHours(), 2.0);
}

TEST_F(DeviceClockTest, ManyCloseReadingsLoseNoTime) {
    // Steps below a millisecond and below one tick: the clock must add up to exactly what passed.
    for (std::int64_t stepNanoseconds : {100, 70, 1}) {
        // Each step size starts from a fresh sample.
        DateUtilities::Reset();
        DateTime start = DateUtilities::GetTodayUtc();
        for (int i = 0; i < 10000; ++i) {
            clock->Advance(std::chrono::nanoseconds(stepNanoseconds));
            // Reading at every step is the point: a clock that cut each 70 ns interval to whole
            // ticks would add nothing, although 10000 of them make 7000 ticks.
            DateUtilities::GetTodayUtc();
            DateUtilities::GetToday();
        }
        std::int64_t expectedTicks = 10000 * stepNanoseconds / 100;
        EXPECT_EQ((DateUtilities::GetTodayUtc() - start).Ticks(), expectedTicks)
            << stepNanoseconds << " ns steps";
        EXPECT_EQ((DateUtilities::GetToday() - start.ToLocalTime()).Ticks(), expectedTicks)
            << stepNanoseconds << " ns steps";
    }
}

TEST_F(DeviceClockTest, ReadingsWithinOneCounterValueAreEqual) {
    // Nothing advances the simulated clock between the two calls, so real time must not leak into
    // the readings.
    DateTime a = DateUtilities::GetToday();
    DateTime b = DateUtilities::GetToday();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.Ticks(), b.Ticks());
}

TEST_F(DeviceClockTest, FocusGainResamplesAndRaisesTheUpdate) {
    int updates = 0;
    DateUtilities::AddOnTimeUpdated([&](ITimeController& clockRaised) {
        ++updates;
        // The pointer form of the cast gives null for another controller type, which fails the
        // check without throwing.
        EXPECT_NE(dynamic_cast<DeviceTimeController*>(&clockRaised), nullptr);
    });
    // Neither this reading nor the focus loss may raise the update; the zero check below covers
    // both.
    DateUtilities::GetToday();
    Engine::Application::SetFocus(false);
    EXPECT_EQ(updates, 0);
    Engine::Application::SetFocus(true);
    EXPECT_EQ(updates, 1);
}

TEST_F(DeviceClockTest, TimestampsOfGivenDatesRoundDownWhileTheClockTruncates) {
    // Half a second before the epoch: rounding down gives -1, while truncating toward zero gives
    // 0.
    DateTime halfSecondBefore = *DateTime::FromParts(1969, 12, 31, 23, 59, 59, 500);
    EXPECT_EQ(DateUtilities::GetTimestampSecondsForDate(halfSecondBefore), -1);
    EXPECT_EQ(DateUtilities::GetTimestampMillisecondsForDate(halfSecondBefore), -500);
    // Read as local time two hours east: 21:59:59.5 UTC.
    EXPECT_EQ(DateUtilities::GetTimestampSecondsForDateUtc(halfSecondBefore), -7201);
    // WithKind changes only the kind, so the same clock time now counts as UTC and the two hours
    // drop out.
    EXPECT_EQ(DateUtilities::GetTimestampSecondsForDateUtc(halfSecondBefore.WithKind(DateTimeKind::Utc)), -1);

    // Discards the earlier sample so that the next reading starts from the time set below. The
    // fixture restores the zone afterwards.
    DateUtilities::Reset();
    UseZone("UTC0");
    clock->SetUtcNow(SysTime(-500ms));
    EXPECT_EQ(DateUtilities::GetTimestampSecondsUtc(), 0);
    EXPECT_EQ(DateUtilities::GetTimestampMillisecondsUtc(), -500);
}

TEST_F(DeviceClockTest, FormatsAndSecondsSince) {
    EXPECT_EQ(DateUtilities::FormatDateEurope(0), "01/01/1970");
    EXPECT_EQ(DateUtilities::FormatDateEuropeUtc(0), "01/01/1970");
    EXPECT_EQ(DateUtilities::FormatDateEuropeUtc(1710072000), "10/03/2024");
    // Day 11 and month 5 would show a swapped order.
    EXPECT_EQ(DateUtilities::FormatDateEurope(*DateTime::FromParts(2019, 5, 11)), "11/05/2019");

    // About 1.71 billion, so it still fits in 32 bits.
    auto now = static_cast<std::int32_t>(DateUtilities::GetTimestampSeconds());
    // A start in the future gives 0, not -100.
    EXPECT_EQ(DateUtilities::GetSecondsSince(now + 100), 0);
    clock->Advance(42s);
    // The start is in local seconds, so the current time must be too; against UTC the difference
    // would be 7200 seconds lower.
    EXPECT_EQ(DateUtilities::GetSecondsSince(now), 42);
}

}  // namespace
