#pragma once
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class TypeRegistry;
class Graphic;
class Text;

// A one-line text entry. Pressing it focuses it (it becomes the selected object); typed text
// goes in at the caret, Backspace deletes before it, the arrows move it; Return, Escape or
// selecting something else ends the edit. Each user change fires onValueChanged, the end of an
// edit onEndEdit; text set from code fires neither. The content type filters typed characters
// (whole numbers, decimal numbers with a '.'), and the character limit (0: none) caps the
// length in characters. The placeholder shows while the text is empty.
class InputField : public Selectable {
public:
    static void RegisterType(TypeRegistry& registry);

    enum class ContentType { Standard, IntegerNumber, DecimalNumber };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;

    const std::string& text() const { return _text; }
    // From code: no event. Cut to the character limit; the caret moves to the end.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value) { SetText(value); }
    int characterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);

    bool isFocused() const { return _focused; }
    // In characters from the start.
    int caretPosition() const { return _caret; }
    void SetCaretPosition(int position);
    void ActivateInputField();
    void DeactivateInputField();

    void OnSelect() override;
    void OnDeselect() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Typed characters through the content type and the limit; true when the text changed.
    bool Insert(std::string_view utf8);
    bool Accepts(uint32_t codepoint, int at) const;
    bool DeleteBeforeCaret();
    void Show();
    int Length() const;

    std::string _text;
    int _characterLimit = 0;
    int _caret = 0;
    bool _focused = false;
};

}  // namespace Engine
