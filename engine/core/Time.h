#pragma once
#include <chrono>
#include <cstdint>
#include <memory>

#include "engine/core/IClockSource.h"

namespace Engine {

// The engine's clocks, all read from one IClockSource (EngineLoop::Initialize sets it).
// Frame values are fixed for the frame; realtimeSinceStartup reads the source live.
// Inside FixedUpdate, deltaTime is the fixed step.
class Time {
public:
    static float time();  // scaled seconds since start (fixedTime inside FixedUpdate)
    static double timeAsDouble();
    static float deltaTime();  // scaled seconds of this frame (fixedDeltaTime inside FixedUpdate)
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();                 // default 0.02
    static void SetFixedDeltaTime(float seconds);  // at least 0.0001
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // 0 stops scaled time and fixed steps; negatives become 0
    static float maximumDeltaTime();        // cap of a frame's scaled delta, default 1/3 s
    static void SetMaximumDeltaTime(float seconds);
    static int maxFixedStepsPerFrame();  // default 8
    static void SetMaxFixedStepsPerFrame(int steps);
    static bool inFixedTimeStep();
    static std::int64_t frameCount();  // frames begun; 0 before the first
    static double realtimeSinceStartup();
    static std::int64_t realtimeSinceStartupNanoseconds();

    // The system clock (UTC).
    static std::chrono::system_clock::time_point UtcNow();
    static std::int64_t UtcNowUnixMilliseconds();

    static IClockSource& Clock();
    static const std::shared_ptr<IClockSource>& ClockSource();
    // Replaces the source and restarts every frame value from 0 (EngineLoop::Initialize calls it).
    static void SetClockSource(std::shared_ptr<IClockSource> clock);

private:
    friend class EngineLoop;
    static void BeginFrame();
    // Takes one fixed step from the accumulated scaled time; false when none is due or the
    // per-frame bound is reached (the excess is dropped).
    static bool BeginFixedStep(int stepsDone);
    static void EndFixedStep();
};

}  // namespace Engine
