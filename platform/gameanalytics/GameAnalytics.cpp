/*
 * Records game analytics events behind one mutex. Both event calls fill in a GameAnalyticsEvent
 * and pass it to Submit, which keeps it or counts it as dropped according to the state at that
 * moment. Dropped events are not stored, so initialising or enabling submission later does not
 * bring them back.
 */
#include "platform/gameanalytics/GameAnalytics.h"

#include <mutex>

namespace Platform {
namespace {

struct State {
    std::mutex lock;
    bool initialized = false;
    bool initializedWithSubmission = false;
    bool submission = true;
    std::vector<GameAnalyticsEvent> sent;
    int dropped = 0;
};

State& S() {
    static State* state = new State();  // outlives the statics of other files that may send late
    return *state;
}

void Submit(GameAnalyticsEvent event) {
    State& s = S();
    std::lock_guard lock(s.lock);
    // One event before Initialize and one after it, with submission on, leave one event in Sent()
    // and a dropped count of 1.
    if (!s.initialized || !s.submission) {
        ++s.dropped;
        return;
    }
    s.sent.push_back(std::move(event));
}

}  // namespace

void GameAnalytics::Initialize() {
    State& s = S();
    std::lock_guard lock(s.lock);
    // A repeated call must not overwrite the submission snapshot taken by the first.
    if (s.initialized) return;
    s.initialized = true;
    s.initializedWithSubmission = s.submission;
}

bool GameAnalytics::IsInitialized() {
    State& s = S();
    std::lock_guard lock(s.lock);
    return s.initialized;
}

bool GameAnalytics::InitializedWithSubmission() {
    State& s = S();
    std::lock_guard lock(s.lock);
    // With submission switched off, then Initialize, then submission switched on, this stays false
    // while IsEventSubmissionEnabled() is true.
    return s.initialized && s.initializedWithSubmission;
}

void GameAnalytics::NewDesignEvent(const std::string& eventId, float value) {
    // The business fields keep their defaults, so readers should look at kind first.
    GameAnalyticsEvent event;
    event.kind = GameAnalyticsEvent::Kind::Design;
    event.eventId = eventId;
    event.value = value;
    Submit(std::move(event));
}

void GameAnalytics::NewBusinessEventGooglePlay(const std::string& currency, int amount,
                                               const std::string& itemType, const std::string& itemId,
                                               const std::string& cartType) {
    GameAnalyticsEvent event;
    event.kind = GameAnalyticsEvent::Kind::Business;
    event.currency = currency;
    event.amount = amount;
    event.itemType = itemType;
    event.itemId = itemId;
    event.cartType = cartType;
    Submit(std::move(event));
}

void GameAnalytics::SetEnabledEventSubmission(bool enabled) {
    State& s = S();
    std::lock_guard lock(s.lock);
    // Affects later events only; those already recorded stay in Sent().
    s.submission = enabled;
}

bool GameAnalytics::IsEventSubmissionEnabled() {
    State& s = S();
    std::lock_guard lock(s.lock);
    return s.submission;
}

std::vector<GameAnalyticsEvent> GameAnalytics::Sent() {
    State& s = S();
    std::lock_guard lock(s.lock);
    return s.sent;
}

int GameAnalytics::DroppedCount() {
    State& s = S();
    std::lock_guard lock(s.lock);
    return s.dropped;
}

void GameAnalytics::Reset() {
    State& s = S();
    std::lock_guard lock(s.lock);
    s.initialized = false;
    s.initializedWithSubmission = false;
    s.submission = true;
    s.sent.clear();
    s.dropped = 0;
}

}  // namespace Platform
