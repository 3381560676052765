#pragma once
#include <cstdint>

namespace Zarvex::Tasks {

// The result of TasksExtensions::WaitUntilConditionIsTrue; TIMED_OUT is never produced.
enum class RESPONSE_TYPE : std::int32_t { TIMED_OUT = 0, CANCELLED = 1, SUCCEED = 2 };

}  // namespace Zarvex::Tasks
