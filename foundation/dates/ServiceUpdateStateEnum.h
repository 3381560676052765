#pragma once

namespace Zarvex::Dates {

enum class ServiceUpdateStateEnum { AUTOMATIC = 0, MANUAL = 1 };

}  // namespace Zarvex::Dates
