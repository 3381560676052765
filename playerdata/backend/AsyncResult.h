#pragma once
#include <cstdint>

namespace Zarvex::BackOff {

// The answer of one attempt of a back-off run.
enum class AsyncResult : std::int32_t { SUCCEEDED = 0, FAILED_RETRYABLE = 1, FAILED_DEFINITE = 2 };

}  // namespace Zarvex::BackOff
