#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/SocialUserProfile.h"

namespace Platform {

// The platform's local-user object: who is signed in to the platform's social service on this
// device. Social fills it when an authentication succeeds. Main thread only.
class SocialLocalUser {
public:
    // The id the platform reports while nobody is identified.
    static constexpr const char* UnavailableId = "Unavailable Player Identification";

    const std::string& id() const { return _id; }
    const std::string& userName() const { return _userName; }
    bool authenticated() const { return _authenticated; }
    bool underage() const { return false; }
    const std::vector<SocialUserProfile>& friends() const { return _friends; }
    // Loads the friends list; the callback gets whether it could, on the main thread, later.
    void LoadFriends(std::function<void(bool)> callback);

    // Written by Social.
    void Set(std::string id, std::string userName, bool authenticated,
             std::vector<SocialUserProfile> friends);

private:
    std::string _id = UnavailableId;
    std::string _userName;
    bool _authenticated = false;
    std::vector<SocialUserProfile> _friends;
    std::vector<SocialUserProfile> _pendingFriends;
};

}  // namespace Platform
