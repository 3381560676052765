#pragma once
#include <string>

namespace Platform {

// Another player as the platform's social service describes one (a friend of the local user).
struct SocialUserProfile {
    std::string id;
    std::string userName;
};

}  // namespace Platform
