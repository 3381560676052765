/*
 * Shows an enum value as a dropdown choice and turns a pick back into a value. The first display
 * of a typed EnumValueBox fixes the enum and fills the options; later displays just select one. A
 * pick comes through the listener to OnInputChanged, which boxes the number and hands it to
 * ChangeValue.
 */
#include "ingame_editor/EnumSerialization.h"

#include <algorithm>
#include <cctype>
#include <numeric>

#include "engine/core/Debug.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/ui/Text.h"
#include "ingame_editor/ValueConversion.h"

namespace Zarvex::IngameEditor {

void EnumSerialization::DisplayValue(const std::any& value) {
    const EnumValueBox* box = std::any_cast<EnumValueBox>(&value);
    if (!type && box && box->type) {
        type = box->type;
        auto entries = type->EnumValues();
        // Options follow the numbers, not the registration order: B=2, A=0, C=1 gives A, C, B at
        // indexes 0, 1, 2. The stable sort keeps names that share a number in registered order.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a.Value < b.Value; });
        for (const auto& entry : entries) {
            names.push_back(entry.Name);
            values.push_back(entry.Value);
        }
        if (Engine::Dropdown* d = dropdown.Get()) {
            d->ClearOptions();
            d->AddOptions(names);
        }
    }
    if (!box || !box->type) {
        Engine::Debug::LogWarning("Unable to cast `" + ValueConversion::ToText(value) + "` to Enum");
        return;
    }
    auto at = std::find(names.begin(), names.end(), box->ToString());
    // A value without a listed name selects -1. Setting it without notify keeps a refresh from
    // coming back as an edit.
    int index = at == names.end() ? -1 : static_cast<int>(at - names.begin());
    if (Engine::Dropdown* d = dropdown.Get()) d->SetValueWithoutNotify(index);
}

void EnumSerialization::SetReadOnly(bool readOnly) {
    Engine::Dropdown* d = dropdown.Get();
    ApplyReadOnly(d, d ? d->captionText.Get() : nullptr, readOnly);
}

void EnumSerialization::OnInputChanged(int index) {
    // Index -1 and picks made before the first display, when no enum is known, are dropped.
    if (!type || index < 0 || index >= static_cast<int>(names.size())) return;
    std::int64_t number = 0;
    // Names are matched ignoring case, as the enumeration's parser does.
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    for (const auto& entry : type->EnumValues()) {
        std::string a = entry.Name, b = names[index];
        std::transform(a.begin(), a.end(), a.begin(), lower);
        std::transform(b.begin(), b.end(), b.begin(), lower);
        if (a == b) {
            number = entry.Value;
            break;
        }
    }
    ChangeValue(EnumValueBox{type, number});
}

void EnumSerialization::OnHookControls() {
    Engine::Dropdown* d = dropdown.Get();
    if (!d) return;
    // The listener may outlive the widget, so it holds a Ref and checks it on each call.
    Engine::Ref<EnumSerialization> self(this);
    d->onValueChanged.AddListener([self](int index) {
        if (auto* widget = self.Get()) widget->OnInputChanged(index);
    });
}

void EnumSerialization::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<EnumSerialization>("Zarvex.IngameEditor.EnumSerialization")
        .Base<TypeSerialization>()
        .AddableComponent()
        .Field("dropdown", &EnumSerialization::dropdown);
}

}  // namespace Zarvex::IngameEditor
