#pragma once
#include <cstdint>

namespace Zarvex::Analytics {

// The kind of an analytics record; UNDEFINED while it waits in its pool.
enum class AnalyticsItemType : std::int32_t { UNDEFINED = 0, EVENT = 1, USER_PROPERTY = 2, TRANSACTION = 3 };

}  // namespace Zarvex::Analytics
