/*
 * Keeps an in-memory record of analytics events, shared by all threads behind one mutex. Both
 * LogEvent overloads end in the same append, and the readers return copies or a count, so callers
 * never hold a reference into the guarded vector.
 */
#include "platform/firebase/FirebaseAnalytics.h"

#include <mutex>

namespace Platform {
namespace {

struct State {
    std::mutex lock;
    std::vector<FirebaseAnalytics::LoggedEvent> logged;
};

State& S() {
    static State* state = new State();  // outlives the statics of other files that may log late
    return *state;
}

}  // namespace

void FirebaseAnalytics::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void FirebaseAnalytics::LogEvent(const std::string& name, std::vector<FirebaseParameter> parameters) {
    State& s = S();
    std::lock_guard lock(s.lock);
    // The thread id is taken here, on the caller's own thread, so it names whoever logged the
    // event.
    s.logged.push_back({name, std::move(parameters), std::this_thread::get_id()});
}

std::vector<FirebaseAnalytics::LoggedEvent> FirebaseAnalytics::Logged() {
    State& s = S();
    std::lock_guard lock(s.lock);
    return s.logged;
}

std::vector<std::string> FirebaseAnalytics::LoggedNames() {
    State& s = S();
    std::lock_guard lock(s.lock);
    std::vector<std::string> names;
    names.reserve(s.logged.size());
    // Repeated events stay repeated, so the names line up index by index with Logged().
    for (const auto& event : s.logged) names.push_back(event.name);
    return names;
}

int FirebaseAnalytics::LoggedCount() {
    State& s = S();
    std::lock_guard lock(s.lock);
    return static_cast<int>(s.logged.size());
}

void FirebaseAnalytics::ClearLogged() {
    State& s = S();
    std::lock_guard lock(s.lock);
    s.logged.clear();
}

}  // namespace Platform
