#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class TypeRegistry;
class RectTransform;
class Text;

// A caption showing the chosen option; a tap opens the list (the template's rectangle, hidden
// while closed) with one row per option, each a button with a label; a row's tap chooses its
// option and closes the list. The value is an option index, -1 for none. A choice by the user,
// and SetValue from code when the value changes, fire onValueChanged; SetValueWithoutNotify
// fires nothing.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    static void RegisterType(TypeRegistry& registry);

    struct OptionData {
        std::string text;
    };

    std::vector<OptionData> options;
    Ref<Text> captionText;
    Ref<RectTransform> templateRect;  // the list's area; rows are made in it when it opens
    float itemHeight = 40.0f;
    float itemFontSize = 24.0f;
    UiEvent<int> onValueChanged;

    int value() const { return _value; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    // Shows the chosen option's text in the caption (empty for none).
    void RefreshShownValue();

    bool isExpanded() const { return _expanded; }
    void Show();
    void Hide();
    // The list's rows while open, in option order.
    const std::vector<Ref<RectTransform>>& rows() const { return _rows; }

    void OnPointerClick(PointerEventData& data) override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void Set(int value, bool notify);
    void DestroyRows();

    int _value = 0;
    bool _expanded = false;
    std::vector<Ref<RectTransform>> _rows;
};

}  // namespace Engine
