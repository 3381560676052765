/*
 * Holds the signed-in identity and hands out friends in two steps: Set stores them as pending, and
 * LoadFriends makes them visible.
 */
#include "platform/SocialLocalUser.h"

#include "engine/core/MainThread.h"

namespace Platform {

void SocialLocalUser::Set(std::string id, std::string userName, bool authenticated,
                          std::vector<SocialUserProfile> friends) {
    _id = std::move(id);
    _userName = std::move(userName);
    _authenticated = authenticated;
    _friends.clear();
    _pendingFriends = std::move(friends);
}

void SocialLocalUser::LoadFriends(std::function<void(bool)> callback) {
    bool ok = _authenticated;
    // Copied rather than moved, so loading again gives the same list. This happens at once; just
    // the callback is delayed.
    if (ok) _friends = _pendingFriends;
    if (!callback) return;
    Engine::PostToMainThread([callback = std::move(callback), ok] { callback(ok); });
}

}  // namespace Platform
