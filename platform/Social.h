#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/SocialLocalUser.h"
#include "platform/SocialUserProfile.h"

namespace Platform {

// The platform's social sign-in. The desktop has none: every authentication answers
// "not available". Tests script what the service answers instead. Answers arrive on the main
// thread, after the call returns, as the mobile services deliver them. Main thread only.
class Social {
public:
    static constexpr const char* NotAvailableInfo = "not available";
    using AuthenticateCallback = std::function<void(bool success, std::string info)>;

    // What the next authentications answer (tests).
    struct Answer {
        bool success = false;
        std::string info;
        std::string id;
        std::string userName;
        std::vector<SocialUserProfile> friends;
    };

    static std::shared_ptr<SocialLocalUser> localUser();
    // Asks the platform to authenticate the local user; on success the local user holds the
    // signed-in player before the callback runs.
    static void Authenticate(AuthenticateCallback callback);

    static void ScriptAnswer(Answer answer);
    // Back to the desktop's answer and a fresh, unidentified local user.
    static void Reset();
    static int AuthenticateCount();
};

}  // namespace Platform
