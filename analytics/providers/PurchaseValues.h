#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "analytics/record/AnalyticsParameters.h"

namespace Zarvex::Analytics {

// Reads the values of a purchase report for the SDK bridges. Senders put amounts in as any
// numeric type, or as numbers in invariant text (a price read from a store listing), so every
// form is accepted; the Require forms throw PurchaseValues::Failure naming the key.
class PurchaseValues {
public:
    class Failure : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Any finite number: a numeric type or invariant number text.
    static std::optional<double> Number(const AnalyticsParameters& parameters, std::string_view key);
    // A whole number: an integer type, a number without fraction, or invariant text of one.
    static std::optional<std::int64_t> Integer(const AnalyticsParameters& parameters, std::string_view key);
    // The value's invariant text (numbers, "True"/"False", texts); none when absent.
    static std::optional<std::string> Text(const AnalyticsParameters& parameters, std::string_view key);

    static double RequireNumber(const AnalyticsParameters& parameters, std::string_view key);
    static std::int64_t RequireInteger(const AnalyticsParameters& parameters, std::string_view key);
    static std::string RequireText(const AnalyticsParameters& parameters, std::string_view key);
};

}  // namespace Zarvex::Analytics
