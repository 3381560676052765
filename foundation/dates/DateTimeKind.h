/*
 * Tags a date as UTC, local or of unknown zone.
 */
#pragma once

namespace Zarvex::Dates {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

}  // namespace Zarvex::Dates
