#pragma once
#include <string>
#include <string_view>

#include "foundation/json/JSONValue.h"

namespace Zarvex::Json {

// Every number, integral or not, is held as a 64-bit float.
class JSONNumber final : public JSONNode {
public:
    explicit JSONNumber(double value) : JSONNode(Kind::Leaf), _data(value) {}

    static constexpr JSONNodeType kType = JSONNodeType::Number;
    JSONNodeType Type() const override { return kType; }
    std::string Value() const override;
    bool IsNumber() const override { return true; }
    void WriteToStringBuilder(std::string& sb, int aIndent, int aIndentInc,
                              JSON_TEXTMODE aMode) const override;
    double AsDouble() override { return _data; }
    bool EqualsNode(const JSONNode& other) const override;
    bool EqualsNumber(double number) const override { return _data == number; }
    std::size_t HashCode() const override;

    double Number() const { return _data; }

    // The number text: 15 significant digits, invariant, fixed for decimal exponents -5 < e < 15,
    // else d.dddE+xx; NaN, Infinity, -Infinity bare.
    static void AppendNumberText(std::string& out, double value);
    static void AppendNumberText(std::string& out, double value, int significantDigits);
    // The invariant number reading: [ws][+|-]digits[.digits][(e|E)[+|-]digits][ws], or NaN, Infinity,
    // -Infinity. A value beyond the double range does not read.
    static bool TryReadNumber(std::string_view text, double& value);
    // The length of the plain decimal ([-]digits[.digits]) the text starts with, read as
    // TryReadNumber reads it, or 0 when it starts with none (or one TryReadNumber reads otherwise).
    static std::size_t ReadLeadingDecimal(std::string_view text, double& value);

private:
    double _data;
};

}  // namespace Zarvex::Json
