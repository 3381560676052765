/*
 * Answers sign-in requests from one shared state, with either the scripted answer or a plain
 * refusal. The answer is fixed when Authenticate is called but applied to the user later, in the
 * posted main-thread task.
 */
#include "platform/Social.h"

#include "engine/core/MainThread.h"

namespace Platform {
namespace {

struct State {
    std::shared_ptr<SocialLocalUser> user = std::make_shared<SocialLocalUser>();
    bool scripted = false;
    Social::Answer answer;
    int calls = 0;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

std::shared_ptr<SocialLocalUser> Social::localUser() {
    return Current().user;
}

void Social::Authenticate(AuthenticateCallback callback) {
    State& state = Current();
    ++state.calls;
    Answer answer = state.scripted ? state.answer : Answer{false, NotAvailableInfo, {}, {}, {}};
    // The task holds this user, so a Reset before it runs leaves the new user untouched; the
    // callback still fires.
    std::shared_ptr<SocialLocalUser> user = state.user;
    Engine::PostToMainThread([callback = std::move(callback), answer = std::move(answer), user] {
        if (answer.success) user->Set(answer.id, answer.userName, true, answer.friends);
        if (callback) callback(answer.success, answer.info);
    });
}

void Social::ScriptAnswer(Answer answer) {
    Current().scripted = true;
    Current().answer = std::move(answer);
}

void Social::Reset() {
    // Also clears the script and the call count.
    Current() = State{};
}

int Social::AuthenticateCount() {
    return Current().calls;
}

}  // namespace Platform
