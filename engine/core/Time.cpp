/*
 * Keeps the engine's frame values in one shared g_time and advances them from a replaceable clock
 * source. BeginFrame measures the real time since the previous frame, caps and scales it, and adds
 * it to an accumulator. BeginFixedStep then takes fixed steps out of that accumulator, and each
 * successful one must be closed by EndFixedStep. Between those two calls, time and deltaTime
 * report the fixed clock instead of the frame's. The realtime and UTC readers skip g_time and ask
 * the source directly.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "engine/core/RealClockSource.h"

namespace Engine {
namespace {
struct TimeData {
    double time = 0.0;
    double deltaTime = 0.0;
    double unscaledTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double fixedDeltaTime = 0.02;
    double fixedTime = 0.0;
    // Scaled seconds not yet used up by fixed steps; the remainder carries over into the next
    // frame.
    double accumulator = 0.0;
    double timeScale = 1.0;
    double maximumDeltaTime = 1.0 / 3.0;
    int maxFixedSteps = 8;
    bool inFixedStep = false;
    std::int64_t frameCount = 0;
    std::int64_t lastRealtime = 0;
};
TimeData g_time;

std::shared_ptr<IClockSource>& ClockSlot() {
    static std::shared_ptr<IClockSource> clock = std::make_shared<RealClockSource>();
    return clock;
}
// Copy of the pointer that ClockSlot owns, null until first filled. The release stores pair with
// the acquire load, so a reader that sees the pointer also sees a fully built source.
std::atomic<IClockSource*> g_clockRaw{nullptr};

IClockSource* CurrentClock() {
    IClockSource* c = g_clockRaw.load(std::memory_order_acquire);
    if (c) return c;
    c = ClockSlot().get();
    g_clockRaw.store(c, std::memory_order_release);
    return c;
}
}  // namespace

float Time::time() {
    return static_cast<float>(timeAsDouble());
}
double Time::timeAsDouble() {
    return g_time.inFixedStep ? g_time.fixedTime : g_time.time;
}
float Time::deltaTime() {
    return static_cast<float>(g_time.inFixedStep ? g_time.fixedDeltaTime : g_time.deltaTime);
}
float Time::unscaledTime() {
    return static_cast<float>(g_time.unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return g_time.unscaledTime;
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(g_time.unscaledDeltaTime);
}
float Time::fixedDeltaTime() {
    return static_cast<float>(g_time.fixedDeltaTime);
}
void Time::SetFixedDeltaTime(float seconds) {
    // The step stays positive, which the subtraction and fmod in BeginFixedStep rely on. A NaN
    // also gives 0.0001, because its comparison inside std::max is false.
    g_time.fixedDeltaTime = std::max(0.0001, static_cast<double>(seconds));
}
float Time::fixedTime() {
    return static_cast<float>(g_time.fixedTime);
}
float Time::timeScale() {
    return static_cast<float>(g_time.timeScale);
}
void Time::SetTimeScale(float scale) {
    // NaN and infinity become 0 too, so they can't spread into the accumulated times.
    g_time.timeScale = (std::isfinite(scale) && scale > 0.0f) ? static_cast<double>(scale) : 0.0;
}
float Time::maximumDeltaTime() {
    return static_cast<float>(g_time.maximumDeltaTime);
}
void Time::SetMaximumDeltaTime(float seconds) {
    g_time.maximumDeltaTime = std::max(0.0001, static_cast<double>(seconds));
}
int Time::maxFixedStepsPerFrame() {
    return g_time.maxFixedSteps;
}
void Time::SetMaxFixedStepsPerFrame(int steps) {
    g_time.maxFixedSteps = std::max(1, steps);
}
bool Time::inFixedTimeStep() {
    return g_time.inFixedStep;
}
std::int64_t Time::frameCount() {
    return g_time.frameCount;
}
double Time::realtimeSinceStartup() {
    return static_cast<double>(realtimeSinceStartupNanoseconds()) / 1e9;
}
std::int64_t Time::realtimeSinceStartupNanoseconds() {
    return CurrentClock()->RealtimeNanoseconds();
}

std::chrono::system_clock::time_point Time::UtcNow() {
    return CurrentClock()->UtcNow();
}

std::int64_t Time::UtcNowUnixMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(UtcNow().time_since_epoch()).count();
}

IClockSource& Time::Clock() {
    return *CurrentClock();
}
const std::shared_ptr<IClockSource>& Time::ClockSource() {
    return ClockSlot();
}

void Time::SetClockSource(std::shared_ptr<IClockSource> clock) {
    if (!clock) clock = std::make_shared<RealClockSource>();
    // The old source stays alive while other threads may still read it through the raw pointer.
    static std::vector<std::shared_ptr<IClockSource>> retired;
    // Must come before the assignment below, which could otherwise release the last reference to
    // the old source.
    retired.push_back(ClockSlot());
    ClockSlot() = std::move(clock);
    g_clockRaw.store(ClockSlot().get(), std::memory_order_release);
    // This also returns settings such as the time scale and fixed step to their defaults, so
    // custom values must be set after this call.
    g_time = TimeData{};
    // Without this baseline the first frame's delta would be measured from 0 rather than from now.
    g_time.lastRealtime = ClockSlot()->RealtimeNanoseconds();
}

void Time::BeginFrame() {
    IClockSource& clock = *CurrentClock();
    clock.BeginFrame();
    std::int64_t now = clock.RealtimeNanoseconds();
    // A source that steps backwards gives a delta of 0, not a negative one.
    double raw = std::max<std::int64_t>(0, now - g_time.lastRealtime) / 1e9;
    g_time.lastRealtime = now;
    g_time.unscaledDeltaTime = raw;
    g_time.unscaledTime += raw;
    // A 0.5 s hitch at scale 0.5 is first capped to 0.333 s and then scaled to 0.167 s;
    // unscaledDeltaTime still reports 0.5.
    g_time.deltaTime = std::min(raw, g_time.maximumDeltaTime) * g_time.timeScale;
    g_time.time += g_time.deltaTime;
    g_time.accumulator += g_time.deltaTime;
    ++g_time.frameCount;
}

bool Time::BeginFixedStep(int stepsDone) {
    // A tiny tolerance so that 0.02 s of frame time makes exactly one 0.02 s step.
    const double epsilon = 1e-9;
    if (g_time.accumulator + epsilon < g_time.fixedDeltaTime) return false;
    if (stepsDone >= g_time.maxFixedSteps) {
        // Whole overdue steps are dropped and only the fraction is kept. With the defaults, a
        // 0.333 s frame runs 8 steps of 0.02 s, leaving 0.173 s, of which 0.013 s remains.
        g_time.accumulator = std::fmod(g_time.accumulator, g_time.fixedDeltaTime);
        return false;
    }
    g_time.accumulator -= g_time.fixedDeltaTime;
    // The tolerance can admit a step slightly before it is fully covered, leaving a tiny negative
    // remainder.
    if (g_time.accumulator < 0.0) g_time.accumulator = 0.0;
    g_time.fixedTime += g_time.fixedDeltaTime;
    g_time.inFixedStep = true;
    return true;
}

void Time::EndFixedStep() {
    g_time.inFixedStep = false;
}

}  // namespace Engine
