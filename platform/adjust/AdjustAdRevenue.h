/*
 * Carries one ad impression's revenue as a plain value: the source is fixed at construction, the
 * setters fill in the rest, and the getters give read-only references into the object.
 */
#pragma once
#include <optional>
#include <string>

namespace Platform {

// One ad impression's revenue for Adjust: its source, amount and currency, and where it was
// served.
class AdjustAdRevenue {
public:
    explicit AdjustAdRevenue(std::string source);

    void setRevenue(double amount, const std::string& currency);
    void setAdRevenueNetwork(const std::string& network);
    void setAdRevenueUnit(const std::string& unit);
    void setAdRevenuePlacement(const std::string& placement);

    const std::string& Source() const { return _source; }
    // Empty until setRevenue is called, which keeps "no revenue given" apart from a revenue of 0.
    // The text fields have no such mark: unset ones read as empty strings.
    const std::optional<double>& Revenue() const { return _revenue; }
    const std::string& Currency() const { return _currency; }
    const std::string& Network() const { return _network; }
    const std::string& Unit() const { return _unit; }
    const std::string& Placement() const { return _placement; }

private:
    std::string _source;
    std::optional<double> _revenue;
    std::string _currency;
    std::string _network;
    std::string _unit;
    std::string _placement;
};

}  // namespace Platform
