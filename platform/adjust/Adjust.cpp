/*
 * Keeps the simulated SDK's state in one object behind one mutex, which the calls take before
 * reading or changing it. A start stores the configuration and turns the enabled state on at once,
 * later through the engine's timer queue, or not at all. Tracking appends records, and the readers
 * return copies, so a caller can inspect them without the lock. Configure wipes the state between
 * scenarios.
 */
#include "platform/adjust/Adjust.h"

#include <cstdint>
#include <mutex>
#include <stdexcept>

#include "engine/core/TimerQueue.h"

namespace Platform {
namespace {

struct State {
    std::mutex lock;
    Adjust::Settings settings;
    bool started = false;
    bool enabled = false;
    int starts = 0;
    std::optional<AdjustConfig> config;
    std::vector<std::pair<std::string, std::string>> sessionParameters;
    std::vector<Adjust::TrackedEvent> events;
    std::vector<Adjust::TrackedAdRevenue> adRevenues;
    // Renewed by Configure: an enabling still scheduled from before is dropped when due.
    std::int64_t generation = 0;
};

State& S() {
    static State* state = new State();  // outlives the statics of other files that may track late
    return *state;
}

}  // namespace

// Resets field by field because the mutex makes State impossible to assign. Raising the generation
// cuts off timers of the previous setup.
void Adjust::Configure(Settings settings) {
    State& s = S();
    std::lock_guard lock(s.lock);
    s.settings = std::move(settings);
    s.started = false;
    s.enabled = false;
    s.starts = 0;
    s.config.reset();
    s.sessionParameters.clear();
    s.events.clear();
    s.adRevenues.clear();
    ++s.generation;
}

// The delay and generation are copied out under the lock, and the timer is scheduled after its
// release.
void Adjust::start(const AdjustConfig& config) {
    State& s = S();
    std::int64_t generation;
    int delay;
    {
        std::lock_guard lock(s.lock);
        // Counted before the failure and repeat checks, so StartCount includes starts that threw
        // or were ignored.
        ++s.starts;
        // Thrown before `started` is set, so a failed start stores no configuration and a repeated
        // call throws again.
        if (s.settings.startFailure) throw std::runtime_error(*s.settings.startFailure);
        if (s.started) return;
        s.started = true;
        s.config = config;
        delay = s.settings.enabledAfterMs;
        if (delay == 0) s.enabled = true;
        generation = s.generation;
    }
    // 0 was already enabled above and a negative delay stays disabled, so neither needs a timer.
    if (delay <= 0) return;
    Engine::TimerQueue::ScheduleAfterMilliseconds(delay, [generation] {
        State& state = S();
        std::lock_guard lock(state.lock);
        // If start ran in generation 3 and Configure has since made it 4, the timer changes
        // nothing, even when the SDK was started again.
        if (generation == state.generation && state.started) state.enabled = true;
    });
}

bool Adjust::isEnabled() {
    State& s = S();
    std::lock_guard lock(s.lock);
    return s.enabled;
}

// Keys stay unique: a known key gets the new value in its old position, a new one goes to the end.
// It works before start too.
void Adjust::addSessionCallbackParameter(const std::string& key, const std::string& value) {
    State& s = S();
    std::lock_guard lock(s.lock);
    for (auto& entry : s.sessionParameters)
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    s.sessionParameters.emplace_back(key, value);
}

// An unknown key is ignored. Events already tracked keep their own copy of the parameter.
void Adjust::removeSessionCallbackParameter(const std::string& key) {
    State& s = S();
    std::lock_guard lock(s.lock);
    std::erase_if(s.sessionParameters, [&](const auto& entry) { return entry.first == key; });
}

void Adjust::trackEvent(const AdjustEvent& event) {
    State& s = S();
    std::lock_guard lock(s.lock);
    // Copies the parameters as they are now, so later changes do not reach this event. Nothing
    // here asks whether the SDK is started or enabled.
    s.events.push_back({event, s.sessionParameters, std::this_thread::get_id()});
}

void Adjust::trackAdRevenue(const AdjustAdRevenue& adRevenue) {
    State& s = S();
    std::lock_guard lock(s.lock);
    s.adRevenues.push_back({adRevenue, std::this_thread::get_id()});
}

bool Adjust::IsStarted() {
    State& s = S();
    std::lock_guard lock(s.lock);
    return s.started;
}

int Adjust::StartCount() {
    State& s = S();
    std::lock_guard lock(s.lock);
    return s.starts;
}

// Empty until a start succeeds; an ignored second start leaves the first configuration in place.
std::optional<AdjustConfig> Adjust::StartedConfig() {
    State& s = S();
    std::lock_guard lock(s.lock);
    return s.config;
}

std::vector<std::pair<std::string, std::string>> Adjust::SessionCallbackParameters() {
    State& s = S();
    std::lock_guard lock(s.lock);
    return s.sessionParameters;
}

std::vector<Adjust::TrackedEvent> Adjust::TrackedEvents() {
    State& s = S();
    std::lock_guard lock(s.lock);
    return s.events;
}

std::vector<Adjust::TrackedAdRevenue> Adjust::TrackedAdRevenues() {
    State& s = S();
    std::lock_guard lock(s.lock);
    return s.adRevenues;
}

}  // namespace Platform
