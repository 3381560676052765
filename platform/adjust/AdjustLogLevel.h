#pragma once

namespace Platform {

// The Adjust SDK's log levels; Suppress silences it entirely.
enum class AdjustLogLevel { Verbose = 1, Debug = 2, Info = 3, Warn = 4, Error = 5, Assert = 6, Suppress = 7 };

}  // namespace Platform
