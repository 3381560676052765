/*
 * Numbers the three pages that the consent pop-up can show.
 */
#pragma once
#include <cstdint>

namespace Zarvex::GDPR {

enum class PageName : std::int32_t { FirstPage = 0, MainPage = 1, Partners = 2 };

}  // namespace Zarvex::GDPR
