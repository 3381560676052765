#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/SocialLocalUser.h"
#include "platform/SocialUserProfile.h"

namespace Zarvex::Login {

// The player signed in to the platform's social service, as the login keeps it.
class ZarUser {
public:
    ZarUser() = default;
    ZarUser(std::shared_ptr<Platform::SocialLocalUser> nativeUser, bool loggedIn, std::string id,
            std::string userName)
        : loggedIn(loggedIn),
          id(std::move(id)),
          userName(std::move(userName)),
          nativeSocialUser(std::move(nativeUser)) {}

    // The platform user as a profile; null without one.
    const Platform::SocialLocalUser* userProfile() const { return nativeSocialUser.get(); }
    // Forwards to the platform user; without one nothing happens and the callback is not called.
    void LoadFriends(std::function<void(bool)> callback) const {
        if (nativeSocialUser) nativeSocialUser->LoadFriends(std::move(callback));
    }
    std::vector<Platform::SocialUserProfile> friends() const {
        return nativeSocialUser ? nativeSocialUser->friends() : std::vector<Platform::SocialUserProfile>{};
    }
    bool underage() const { return false; }

    bool loggedIn = false;
    std::string id;
    std::string userName;
    std::shared_ptr<Platform::SocialLocalUser> nativeSocialUser;
};

}  // namespace Zarvex::Login
