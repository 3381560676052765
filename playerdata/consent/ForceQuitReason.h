#pragma once
#include <cstdint>

namespace Zarvex::GDPR {

enum class ForceQuitReason : std::int32_t { No = 0, MaxRetry = 1, UserButton = 2 };

const char* ToString(ForceQuitReason reason);

}  // namespace Zarvex::GDPR
