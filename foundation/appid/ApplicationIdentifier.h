#pragma once
#include <string>

namespace Zarvex::ApplicationId {

// The app's package identifier (such as "com.zarvex.travorrace"), set by the program at start.
// Empty until set. Main thread.
class ApplicationIdentifier {
public:
    static const std::string& Get();
    static void Set(std::string identifier);
};

}  // namespace Zarvex::ApplicationId
