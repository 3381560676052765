/*
 * Implements a numeric input row that combines a text field with an optional slider and optional
 * plus and minus buttons. SetupNumerics copies the limits and the step from the attribute, and has
 * to run before input arrives because ClampValue reads those limits. Typed text and slider moves
 * both enter through OnInputChanged, while the buttons go through ChangeShifter in the derived
 * class. An accepted number reaches SetValue, which passes it to ChangeValue and then refreshes
 * the text and the slider. DisplayValue works the other way, showing a value that was changed
 * elsewhere.
 */
#pragma once
#include <algorithm>
#include <any>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/core/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ingame_editor/BaseNumericsSerialization.h"
#include "ingame_editor/InGameEditorCell.h"
#include "ingame_editor/NumberTraits.h"
#include "ingame_editor/ValueConversion.h"

namespace Zarvex::IngameEditor {

// The numeric widget for the number type T. Limits are held and compared as 32-bit floats; a
// limit is turned back into T numerically, saturated at T's range.
template <class T>
class NumericsSerialization : public BaseNumericsSerialization {
public:
    T shifterTValue{};          // the plus button's step
    // Stays zero for unsigned types, because SetupNumerics fills it just for Decimal and signed
    // types.
    T shifterTNegativeValue{};  // the minus button's step (signed and floating types)

    void Setup() override {}
    void DisplayValue(const std::any& value) override;
    void SetReadOnly(bool readOnly) override;
    void SetupNumerics(const ParentEditableExposeAttribute& attribute) override;
    // Sends the slider through the same path as typing. The fixed format passes 100000 as "100000"
    // and not as "1e+05", which an integer parser would not read whole.
    void OnSliderInputChanged(float value) override { OnInputChanged(NumberTraits<float>::FixedText(value)); }
    void OnInputChanged(const std::string& text) override;
    void IncreaseShifter() override { ChangeShifter(shifterTValue); }
    // An unsigned type cannot hold a negative step, so it hands the positive one to
    // SubtractShifter. The default of that hook adds the step, so an unsigned class must override
    // it.
    void DecreaseShifter() override {
        if constexpr (std::is_unsigned_v<T>)
            SubtractShifter(shifterTValue);
        else
            ChangeShifter(shifterTNegativeValue);
    }

    // A derived type has to override both defaults with its own range. With the zeros given here,
    // SetupNumerics would turn a range of -10 to 100 into 0 to 0.
    virtual T defaultMin() const { return T{}; }
    virtual T defaultMax() const { return T{}; }
    // Passed to the slider by SetupNumerics; a type with fractions has to return false for the
    // slider to stop between whole numbers.
    virtual bool WholeNumbers() const { return true; }
    // Adds the step to the input's current value (parsed and clamped) and sets the clamped sum.
    virtual void ChangeShifter(T step) = 0;

    void SetValue(T result, bool clamp);
    float GetFloatValue(T value, float defaultValue) const;
    // Parses (saturating) and clamps; false with 0 and an error line for text that is no number.
    bool GetValue(const std::string& text, T& result) const;
    T ClampValue(T value) const;

protected:
    // The unsigned types subtract with the same wrap-around as their addition.
    virtual void SubtractShifter(T step) { ChangeShifter(step); }
    // Gives the number the buttons step from, already clamped. With a maximum of 100, a text of
    // "500" and a step of 5, IntSerialization reads 100, adds up to 105 and SetValue clamps back
    // to 100. Without an input field or a readable number it returns false, and the step is
    // dropped.
    bool ReadCurrent(T& current) const {
        Engine::InputField* input = vars->inputField.Get();
        return input && GetValue(input->text(), current);
    }
    bool IsFavoriteCopy() const {
        InGameEditorCell* row = cell.Get();
        return row && row->isInFavoriteView;
    }
    static void LogParseError(const std::string& text) {
        Engine::Debug::LogError("Couldn't parse '" + text + "' to " + NumberTraits<T>::TypeName());
    }
};

// The any_cast needs exactly T: an int64 value is refused by the int32 widget, which logs a
// warning and goes on showing what it had. The number is not clamped, so a value outside the
// limits appears in the text as it is.
template <class T>
void NumericsSerialization<T>::DisplayValue(const std::any& value) {
    const T* number = std::any_cast<T>(&value);
    if (!number) {
        Engine::Debug::LogWarning("Unable to cast `" + ValueConversion::ToText(value) + "` to " +
                                  NumberTraits<T>::TypeName());
        return;
    }
    if (Engine::InputField* input = vars->inputField.Get()) {
        std::string text = NumberTraits<T>::ToText(*number);
        // Comparing first keeps repeated refreshes from setting the same text again.
        if (input->text() != text) input->SetText(text);
    }
    // Set without notifying, or showing a value would come back through OnSliderInputChanged as if
    // the user had moved the slider.
    if (vars->useSlider)
        if (Engine::Slider* slider = vars->slider.Get())
            slider->SetValueWithoutNotify(GetFloatValue(*number, 0.0f));
}

template <class T>
void NumericsSerialization<T>::SetReadOnly(bool readOnly) {
    Engine::InputField* input = vars->inputField.Get();
    ApplyReadOnly(input, input ? input->textComponent.Get() : nullptr, readOnly);
    if (Engine::Slider* slider = vars->slider.Get()) {
        slider->SetInteractable(!readOnly);
        if (readOnly)
            if (Engine::RectTransform* handle = slider->handleRect.Get())
                if (auto* image = handle->gameObject()->GetComponent<Engine::Image>())
                    image->color = readOnlyTextcolor;
    }
    for (Engine::Button* button : {vars->shifterPlusButton.Get(), vars->shifterMinusButton.Get()}) {
        if (!button) continue;
        button->SetInteractable(!readOnly);
        if (!readOnly) continue;
        Engine::Graphic* background = button->targetGraphic.Get();
        if (background) background->color = readOnlyBgColor;
        // The search can also return the button's own background, which has just been given its
        // read-only colour. It is skipped, and the first other image gets the text colour.
        for (Engine::Image* image : button->GetComponentsInChildren<Engine::Image>(true)) {
            if (image == background) continue;
            image->color = readOnlyTextcolor;
            break;
        }
    }
}

template <class T>
void NumericsSerialization<T>::SetupNumerics(const ParentEditableExposeAttribute& attribute) {
    constexpr float lowest = std::numeric_limits<float>::lowest();
    constexpr float highest = std::numeric_limits<float>::max();
    NumericsSerializationVars& v = *vars;
    v.useSlider = attribute.Slider;
    // A Min equal to the lowest float means that no limit was given. A slider needs both ends, so
    // it turns the limits on regardless and falls back to the type's range: for int32 without a
    // Min, v.min becomes -2147483648.
    v.useMin = v.useSlider || attribute.Min > lowest;
    // The larger of the attribute's limit and the type's own wins. The last operand keeps the
    // result finite, since ToFloat turns the lowest double into minus infinity.
    if (v.useMin) v.min = std::max({attribute.Min, GetFloatValue(defaultMin(), lowest), lowest});
    v.useMax = v.useSlider || attribute.Max < highest;
    if (v.useMax) v.max = std::min({attribute.Max, GetFloatValue(defaultMax(), highest), highest});

    Engine::Slider* slider = v.slider.Get();
    // The limits are stored by now, so ClampValue works even when there is no slider.
    if (!slider) return;
    for (auto& content : v.sliderContent)
        if (Engine::GameObject* go = content.Get()) go->SetActive(v.useSlider);
    bool favorite = IsFavoriteCopy();
    if (v.useSlider) {
        slider->SetMinValue(v.min);
        slider->SetMaxValue(v.max);
        slider->wholeNumbers = WholeNumbers();
        if (favorite)
            if (Engine::RectTransform* handle = slider->handleRect.Get()) {
                if (auto* image = handle->gameObject()->GetComponent<Engine::Image>()) image->sprite.reset();
                handle->SetLocalScale({0.15f, 0.75f, 1.0f});
            }
    }
    v.useShifter = attribute.Shifter;
    for (auto& content : v.shifterContent)
        if (Engine::GameObject* go = content.Get()) go->SetActive(v.useShifter);
    if (v.useShifter) {
        v.shifterValue = attribute.ShifterValue;
        // The step goes through text to become a T, so 2.0 is written as "2" and parses as an
        // integer. If parsing fails the step is zero, and a button press adds nothing.
        std::string stepText = NumberTraits<float>::FixedText(v.shifterValue);
        if (!NumberTraits<T>::TryParse(stepText, shifterTValue)) {
            LogParseError(stepText);
            shifterTValue = T{};
        }
        // Decimal is a class, for which std::is_signed_v is false, so it needs its own branch. The
        // cast in the other branch is there because negating a type narrower than int yields an
        // int.
        if constexpr (std::is_same_v<T, Engine::Decimal>)
            shifterTNegativeValue = shifterTValue.Negated();
        else if constexpr (std::is_signed_v<T>)
            shifterTNegativeValue = static_cast<T>(-shifterTValue);
    }
    if (favorite && (v.useSlider || v.useShifter))
        if (Engine::InputField* input = v.inputField.Get())
            if (Engine::Text* text = input->textComponent.Get()) text->SetResizeTextForBestFit(true);
}

// Clearing the field counts as entering 0, which also guarantees that text.back() below has a
// character to read. A lone "-" or a trailing point, as in "12.", is left alone without an error
// so that typing can go on.
template <class T>
void NumericsSerialization<T>::OnInputChanged(const std::string& typed) {
    std::string text = typed;
    if (text.empty()) {
        if (Engine::InputField* input = vars->inputField.Get()) input->SetText("0");
        text = "0";
    }
    if (text == "-" || text.back() == '.') return;  // still being typed
    InGameEditorCell* row = cell.Get();
    // A parameter row converts to the type its stored argument already has, or to T when it holds
    // none. If the result is not a T, it goes straight to ChangeValue, because SetValue accepts
    // just T. ClampValue is not called on this path.
    if (row && row->isParameterRow) {
        std::type_index target = row->parameterValue.has_value() ? std::type_index(row->parameterValue.type())
                                                                 : std::type_index(typeid(T));
        auto converted = ValueConversion::Convert(std::any(text), target);
        if (!converted) {
            Engine::Debug::LogError("[InGameEditor] Cannot convert '" + text + "' to the parameter's type " +
                                    NumberTraits<T>::TypeName());
            return;
        }
        if (const T* number = std::any_cast<T>(&*converted))
            SetValue(*number, false);
        else
            ChangeValue(*converted);
        return;
    }
    T value{};
    if (!GetValue(text, value)) return;
    // GetValue has clamped already, so no second clamp is needed. With a maximum of 100, typing
    // "250" stores 100 and rewrites the field as "100".
    SetValue(value, false);
}

// The value is handed on before the widgets are refreshed. The slider is set without notifying, so
// the refresh does not start another round of input handling.
template <class T>
void NumericsSerialization<T>::SetValue(T result, bool clamp) {
    if (clamp) result = ClampValue(result);
    ChangeValue(result);
    if (Engine::InputField* input = vars->inputField.Get()) input->SetText(NumberTraits<T>::ToText(result));
    if (vars->useSlider)
        if (Engine::Slider* slider = vars->slider.Get())
            slider->SetValueWithoutNotify(GetFloatValue(result, 0.0f));
}

// The fallback can apply just to floating types, since an integer never converts to NaN.
// Infinities pass through, which is why SetupNumerics bounds its limits itself.
template <class T>
float NumericsSerialization<T>::GetFloatValue(T value, float defaultValue) const {
    float result = NumberTraits<T>::ToFloat(value);
    if (std::isnan(result)) {
        Engine::Debug::LogError("[InGameEditor] " + NumberTraits<T>::ToText(value) + " is not a float");
        return defaultValue;
    }
    return result;
}

template <class T>
bool NumericsSerialization<T>::GetValue(const std::string& text, T& result) const {
    T parsed{};
    if (!NumberTraits<T>::TryParse(text, parsed)) {
        LogParseError(text);
        result = T{};
        return false;
    }
    result = ClampValue(parsed);
    return true;
}

// A value within the limits is returned as it came, not rebuilt from its float, so it loses no
// digits. For int32, a limit of 2147483647 is held as the float 2147483648; the highest int32
// converts to that same float, is not greater, and stays unchanged. NaN fails both comparisons and
// is returned as NaN.
template <class T>
T NumericsSerialization<T>::ClampValue(T value) const {
    float asFloat = NumberTraits<T>::ToFloat(value);
    if (vars->useMin && asFloat < vars->min) return NumberTraits<T>::FromFloat(vars->min);
    if (vars->useMax && asFloat > vars->max) return NumberTraits<T>::FromFloat(vars->max);
    return value;
}

}  // namespace Zarvex::IngameEditor
