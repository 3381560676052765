#pragma once
#include <string>
#include <thread>
#include <vector>

#include "platform/firebase/FirebaseParameter.h"

namespace Platform {

// Firebase Analytics, simulated on the desktop: every logged event is recorded with its
// parameters and the thread that logged it. Safe from any thread (ad callbacks log from the
// mediation SDK's thread).
class FirebaseAnalytics {
public:
    // The predefined purchase event and its parameter names.
    static constexpr const char* EventPurchase = "purchase";
    static constexpr const char* ParameterPrice = "price";
    static constexpr const char* ParameterCurrency = "currency";
    static constexpr const char* ParameterQuantity = "quantity";
    static constexpr const char* ParameterItemId = "item_id";
    static constexpr const char* ParameterTransactionId = "transaction_id";

    struct LoggedEvent {
        std::string name;
        std::vector<FirebaseParameter> parameters;
        std::thread::id thread;
    };

    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, std::vector<FirebaseParameter> parameters);

    // The record, in logging order.
    static std::vector<LoggedEvent> Logged();
    static std::vector<std::string> LoggedNames();
    static int LoggedCount();
    static void ClearLogged();
};

}  // namespace Platform
