/*
 * Shows the chosen option in a caption and, on a click, opens a list with one button row per
 * option. Show builds the rows under the template rectangle, and Hide destroys them and
 * deactivates the template. Picking a row hides the list and goes through Set, which clamps the
 * value, refreshes the caption and then notifies. The _expanded flag keeps Show and Hide from
 * running twice in a row.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

void Dropdown::Set(int value, bool notify) {
    // -1 means no choice. The size is cast before subtracting, so an empty list gives an upper
    // bound of -1 rather than a huge unsigned number.
    value = std::clamp(value, -1, static_cast<int>(options.size()) - 1);
    const bool changed = value != _value;
    _value = value;
    RefreshShownValue();
    // Runs last, so listeners find the new value and caption in place. Setting the same value
    // again notifies nobody.
    if (notify && changed) onValueChanged.Invoke(_value);
}

void Dropdown::SetValue(int value) {
    Set(value, true);
}
void Dropdown::SetValueWithoutNotify(int value) {
    Set(value, false);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t});
    // The current value may point at one of the new options. Rows of an open list are not rebuilt;
    // they show the additions at the next Show.
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Any chosen index drops to -1, without notifying onValueChanged.
    _value = std::min(_value, -1);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    Text* caption = captionText.Get();
    if (!caption) return;
    // The range is checked here because options can be edited directly, leaving _value past the
    // end. The caption is then empty.
    caption->SetText(_value >= 0 && _value < static_cast<int>(options.size()) ? options[_value].text
                                                                              : std::string());
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    if (RectTransform* list = templateRect.Get(); list && !_expanded) list->gameObject()->SetActive(false);
    RefreshShownValue();
}

// The template may be set after the component is added; it starts hidden all the same.
void Dropdown::Start() {
    if (RectTransform* list = templateRect.Get(); list && !_expanded) list->gameObject()->SetActive(false);
}

void Dropdown::OnDisable() {
    // Closes the list first, so no rows outlive the enabled state.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (_expanded)
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    RectTransform* list = templateRect.Get();
    if (_expanded || !list) return;
    _expanded = true;
    DestroyRows();
    list->gameObject()->SetActive(true);
    for (size_t i = 0; i < options.size(); ++i) {
        auto* go =
            GameObject::CreateWith<RectTransform>("Item " + std::to_string(i) + ": " + options[i].text);
        auto* row = static_cast<RectTransform*>(go->transform());
        row->SetParent(list, false);
        // Full width, stacked from the top.
        row->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        row->SetPivot({0.5f, 1.0f});
        // The anchors span the parent's width, so a width delta of 0 means exactly that width.
        row->SetSizeDelta({0.0f, itemHeight});
        // With itemHeight 30, row 2 sits at -60, counted down from the top edge.
        row->SetAnchoredPosition({0.0f, -itemHeight * static_cast<float>(i)});
        auto* background = go->AddComponent<Image>();
        auto* button = go->AddComponent<Button>();
        button->targetGraphic = Ref<Graphic>(background);
        auto* labelGo = GameObject::CreateWith<RectTransform>("Item Label");
        auto* labelRect = static_cast<RectTransform*>(labelGo->transform());
        labelRect->SetParent(row, false);
        labelRect->Stretch();
        auto* label = labelGo->AddComponent<Text>();
        // Keeps the label out of ray casts, so the pointer meets the row's background image
        // instead.
        label->raycastTarget = false;
        label->SetFontSize(itemFontSize);
        label->SetAlignment(TextAnchor::MiddleLeft);
        label->SetText(options[i].text);
        if (static_cast<int>(i) == _value)
            label->color = Color(0.2f, 0.4f, 1.0f, 1.0f);  // marks the current choice
        const int index = static_cast<int>(i);
        // The listener keeps a Ref and resolves it when clicked, so it does nothing if the
        // dropdown no longer resolves by then.
        Ref<Dropdown> self(this);
        button->onClick.AddListener([self, index] {
            if (Dropdown* d = self.Get()) {
                // Hiding first means onValueChanged listeners find the list closed and may open it
                // again.
                d->Hide();
                d->SetValue(index);
            }
        });
        _rows.emplace_back(row);
    }
}

void Dropdown::Hide() {
    if (!_expanded) return;
    _expanded = false;
    DestroyRows();
    if (RectTransform* list = templateRect.Get()) list->gameObject()->SetActive(false);
}

void Dropdown::DestroyRows() {
    for (auto& row : _rows)
        if (RectTransform* rt = row.Get()) Object::Destroy(rt->gameObject());
    _rows.clear();
}

void Dropdown::RegisterType(TypeRegistry& registry) {
    registry.Class<OptionData>("Engine.Dropdown+OptionData").Field("text", &OptionData::text);
    // The private _value is registered as "value" and flagged as serialized, so that name belongs
    // to the data format.
    registry.Class<Dropdown>("Engine.Dropdown")
        .AddableComponent()
        .Base<Selectable>()
        .Field("options", &Dropdown::options)
        .Field("captionText", &Dropdown::captionText)
        .Field("templateRect", &Dropdown::templateRect)
        .Field("itemHeight", &Dropdown::itemHeight)
        .Field("itemFontSize", &Dropdown::itemFontSize)
        .Field("value", &Dropdown::_value, MemberFlags::NonPublic | MemberFlags::Serialized)
        .Field("onValueChanged", &Dropdown::onValueChanged);
}

}  // namespace Engine
