#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/EngineLoop.h"
#include "engine/core/Time.h"
#include "foundation/executor/MainThreadExecutor.h"
#include "foundation/sequences/Sequence.h"
#include "tests/foundation/ServicesRun.h"

using Zarvex::Executor::MainThreadExecutor;
using Zarvex::Sequences::Sequence;
using Lines = std::vector<std::string>;

namespace {

class Sequences : public Tests::ServicesRun {
protected:
    void SetUp() override {
        ServicesRun::SetUp();
        Start({Tests::ExecutorName});
        ASSERT_NE(Service<MainThreadExecutor>(), nullptr);
        log.Take();
    }
    void TearDown() override {
        Engine::Time::SetTimeScale(1.0f);
        ServicesRun::TearDown();
    }
    static std::int64_t Frame() { return Engine::Time::frameCount(); }
};

// A runs as the routine starts; the frame delay begins on the next frame and yields two
// frames; B runs as it ends; the routine ends one frame after B.
TEST_F(Sequences, ActionFrameDelayActionLandsOnTheRightFrames) {
    std::int64_t a = -1, b = -1;
    auto sequence = Sequence::Create();
    sequence->AddAction([&] { a = Frame(); }).AddFrameDelay(2).AddAction([&] { b = Frame(); });
    const std::int64_t start = Frame();
    sequence->Run(0);
    EXPECT_EQ(a, start);
    EXPECT_TRUE(sequence->IsRunning());
    Engine::EngineLoop::RunFrames(3);
    EXPECT_EQ(b, start + 3);
    EXPECT_TRUE(sequence->IsRunning());
    Engine::EngineLoop::RunFrame();
    EXPECT_FALSE(sequence->IsRunning());
}

// A scaled delay is held while the time scale is 0; a real-time delay is not.
TEST_F(Sequences, ScaledDelayWaitsForTimeScaleRealTimeDelayDoesNot) {
    Engine::Time::SetTimeScale(0.0f);
    bool scaledRan = false, realRan = false;
    Sequence::Run([&] { scaledRan = true; }, 0.5f);  // nobody keeps it: the running sequence keeps itself
    Sequence::Create()->AddRealTimeDelay(0.5f).AddAction([&] { realRan = true; }).Run(0);

    Engine::EngineLoop::RunFrames(120);  // two real seconds
    EXPECT_TRUE(realRan);
    EXPECT_FALSE(scaledRan);

    Engine::Time::SetTimeScale(1.0f);
    const double resumedAt = Engine::Time::realtimeSinceStartup();
    ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([&] { return scaledRan; }, 600));
    EXPECT_NEAR(Engine::Time::realtimeSinceStartup() - resumedAt, 0.5, 0.05);
}

TEST_F(Sequences, RepeatCountsAndPauses) {
    struct Case {
        int repeats;
        int expectedPasses;
    };
    // 1, 0 and negatives other than -1 all make one pass.
    for (const Case& c : {Case{3, 3}, Case{1, 1}, Case{0, 1}, Case{-5, 1}}) {
        std::vector<double> at;
        auto sequence = Sequence::Create();
        sequence->AddAction([&] { at.push_back(Engine::Time::timeAsDouble()); }).RunRepeat(c.repeats, 0, 1);
        Engine::EngineLoop::RunFrames(600);  // ten seconds
        EXPECT_FALSE(sequence->IsRunning()) << c.repeats;
        ASSERT_EQ(at.size(), static_cast<size_t>(c.expectedPasses)) << c.repeats;
        for (size_t i = 1; i < at.size(); ++i) {
            // One frame after the action, then the one-second pause.
            EXPECT_NEAR(at[i] - at[i - 1], 1.0 + 2.0 / 60.0, 1.0 / 60.0 + 1e-6);
        }
    }
}

TEST_F(Sequences, EndlessRepeatRunsItsActionEveryFrame) {
    int runs = 0;
    auto sequence = Sequence::RunRepeat([&] { ++runs; }, -1, 0, 0);
    EXPECT_EQ(runs, 1);
    Engine::EngineLoop::RunFrames(10);
    EXPECT_EQ(runs, 11);
    EXPECT_TRUE(sequence->IsRunning());
    // It ends only with the executor's routines, and is then no longer running.
    Service<MainThreadExecutor>()->StopAllRoutines();
    EXPECT_FALSE(sequence->IsRunning());
    Engine::EngineLoop::RunFrames(3);
    EXPECT_EQ(runs, 11);
}

TEST_F(Sequences, RunWhileRunningIsIgnoredAndAFinishedSequenceRunsAgain) {
    int runs = 0;
    auto sequence = Sequence::Create();
    sequence->AddAction([&] { ++runs; }).AddDelay(0.5f);
    sequence->Run(0);
    sequence->Run(0);
    sequence->RunRepeat(5, 0, 0);
    EXPECT_EQ(runs, 1);
    ASSERT_TRUE(Engine::EngineLoop::RunFramesUntil([&] { return !sequence->IsRunning(); }, 600));
    EXPECT_EQ(runs, 1);
    sequence->Run(0);
    EXPECT_EQ(runs, 2);
}

TEST_F(Sequences, StepRoutineFactoryIsCalledAtItsTurnEachPass) {
    std::vector<std::int64_t> calls;
    auto sequence = Sequence::RunRepeat(
        [&]() -> Engine::Routine {
            calls.push_back(Frame());
            return Sequence::RoutineFrameDelay(2);
        },
        2, 0, 0);
    Engine::EngineLoop::RunFrames(10);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1] - calls[0], 2);
    EXPECT_FALSE(sequence->IsRunning());
}

// A failing step: an error line, the sequence stops and is not left running, so it can run again.
TEST_F(Sequences, ThrowingStepStopsTheSequenceCleanly) {
    int after = 0;
    bool fail = true;
    auto sequence = Sequence::Create();
    sequence
        ->AddAction([&] {
            if (fail) throw std::runtime_error("step broke");
        })
        .AddAction([&] { ++after; });
    sequence->Run(0);
    EXPECT_FALSE(sequence->IsRunning());
    EXPECT_EQ(after, 0);
    EXPECT_EQ(log.Take(), (Lines{"error: [Sequence] A step failed, the sequence stops: step broke"}));
    fail = false;
    sequence->Run(0);
    Engine::EngineLoop::RunFrames(3);
    EXPECT_EQ(after, 1);
}

// The same inside a step's own routine: the engine writes it, and the sequence is not left running.
TEST_F(Sequences, ThrowingStepRoutineDoesNotLeaveTheSequenceRunning) {
    auto sequence = Sequence::RunRepeat(
        []() -> Engine::Routine {
            co_await Engine::WaitForNextFrame{};
            throw std::runtime_error("routine broke");
        },
        1, 0, 0);
    EXPECT_TRUE(sequence->IsRunning());
    Engine::EngineLoop::RunFrames(2);
    EXPECT_FALSE(sequence->IsRunning());
    EXPECT_EQ(log.Take(), (Lines{"exception: Exception in a routine: routine broke"}));
}

class SequencesWithoutExecutor : public Tests::ServicesRun {};

TEST_F(SequencesWithoutExecutor, SequenceWithoutExecutorWritesAnErrorAndDoesNotRun) {
    Start({});
    log.Take();
    int runs = 0;
    auto sequence = Sequence::Create();
    sequence->AddAction([&] { ++runs; }).Run(0);
    Engine::EngineLoop::RunFrames(3);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(sequence->IsRunning());
    auto lines = log.Take();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(),
              "error: [Sequence] No started MainThreadExecutor to run the sequence on; it does not run.");
}

}  // namespace
