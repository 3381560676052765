#pragma once

namespace Zarvex::Dates {

// The outcome of one trusted-time measurement.
enum class Result { SUCCESS = 0, FAILED = 1 };

}  // namespace Zarvex::Dates
