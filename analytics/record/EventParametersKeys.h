#pragma once
#include <array>
#include <string_view>

namespace Zarvex::Analytics {

// Parameter keys the hub writes itself: a sender's entry of one of them is renamed "custom_" + key.
struct EventParametersKeys {
    static constexpr std::array<std::string_view, 8> EVENT_RESERVED_KEYS = {
        "menu", "occurence", "zarvex_device_id",  "id",
        "date", "client_ts", "session_play_time", "total_play_time"};
    static constexpr std::array<std::string_view, 5> TRANSACTION_RESERVED_KEYS = {
        "product_id", "currency_code", "quantity", "unit_price", "funnel_id"};
};

}  // namespace Zarvex::Analytics
