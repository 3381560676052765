/*
 * Edits one line of UTF-8 text. Selection starts and ends the focus, and while focused Update
 * applies the frame's keys and typed text from Input. The caret and the limit count characters, so
 * ByteOffset translates them before the string is touched. Changes reach the label and placeholder
 * through Show; user edits also fire events, which text set from code doesn't.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/TextReading.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

// Byte offset of character `index` in UTF-8 text (its end when past it).
size_t ByteOffset(const std::string& s, int index) {
    // Steps over a lead byte and then its continuation bytes (10xxxxxx). In "aé", which is three
    // bytes, index 1 gives 1 and index 2 gives 3.
    size_t i = 0;
    for (int n = 0; i < s.size() && n < index; ++n) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xc0) == 0x80) ++i;
    }
    return i;
}

int CharacterCount(std::string_view s) {
    int n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++n;
    return n;
}

using Engine::TextReading::AppendUtf8;

}  // namespace

int InputField::Length() const {
    return CharacterCount(_text);
}

// The content type isn't checked here; it filters typed characters only.
void InputField::SetText(std::string_view value) {
    _text.assign(value.substr(
        0, _characterLimit > 0 ? ByteOffset(std::string(value), _characterLimit) : value.size()));
    _caret = Length();
    Show();
}

void InputField::SetCharacterLimit(int limit) {
    // A negative limit becomes 0, meaning none. Text that is too long is cut through SetText,
    // which also moves the caret to the end.
    _characterLimit = std::max(0, limit);
    if (_characterLimit > 0 && Length() > _characterLimit) SetText(_text);
}

void InputField::SetCaretPosition(int position) {
    _caret = std::clamp(position, 0, Length());
}

void InputField::ActivateInputField() {
    if (_focused || !IsInteractable()) return;
    _focused = true;
    _caret = Length();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before the event, so a handler that deactivates the field again returns at once. The
    // guard above also lets deselecting, disabling and Update all end the edit with a single
    // onEndEdit.
    _focused = false;
    onEndEdit.Invoke(_text);
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

bool InputField::Accepts(uint32_t cp, int at) const {
    if (cp < 0x20 || cp == 0x7f) return false;  // control characters; one line
    if (_characterLimit > 0 && Length() >= _characterLimit) return false;
    if (contentType == ContentType::Standard) return true;
    // Digits can't go in front of a leading minus, so "-5" with the caret at 0 refuses them.
    if (cp >= '0' && cp <= '9') return !(at == 0 && !_text.empty() && _text[0] == '-');
    if (cp == '-') return at == 0 && (_text.empty() || _text[0] != '-');
    if (cp == '.' && contentType == ContentType::DecimalNumber) return _text.find('.') == std::string::npos;
    return false;
}

bool InputField::Insert(std::string_view utf8) {
    bool changed = false;
    for (uint32_t cp : Font::DecodeUtf8(utf8)) {
        // Each character is judged against the text with the earlier ones already in it: "1.2.3"
        // typed into an empty decimal field becomes "1.23".
        if (!Accepts(cp, _caret)) continue;
        std::string piece;
        AppendUtf8(piece, cp);
        _text.insert(ByteOffset(_text, _caret), piece);
        ++_caret;
        changed = true;
    }
    return changed;
}

bool InputField::DeleteBeforeCaret() {
    if (_caret <= 0) return false;
    // Both offsets are taken before erasing, so a character of several bytes goes as a whole.
    const size_t from = ByteOffset(_text, _caret - 1), to = ByteOffset(_text, _caret);
    _text.erase(from, to - from);
    --_caret;
    return true;
}

void InputField::Update() {
    if (!_focused) return;
    // A field that stops being interactable during an edit ends it before reading any input.
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    bool changed = false;
    if (Input::GetKeyDown(KeyCode::Backspace)) changed |= DeleteBeforeCaret();
    if (Input::GetKeyDown(KeyCode::LeftArrow)) SetCaretPosition(_caret - 1);
    if (Input::GetKeyDown(KeyCode::RightArrow)) SetCaretPosition(_caret + 1);
    changed |= Insert(Input::inputString());
    // One event covers all of the frame's edits, and the label is already up to date when handlers
    // run.
    if (changed) {
        Show();
        onValueChanged.Invoke(_text);
    }
    // Checked after the typed text, so characters from the same frame are part of onEndEdit.
    // Escape keeps the text just as Return does.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) {
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);  // deselecting ends the edit
        // Does nothing if deselecting has already ended the edit; it is needed when the field was
        // activated without being selected.
        DeactivateInputField();
    }
}

void InputField::Show() {
    if (Text* t = textComponent.Get()) t->SetText(_text);
    // Switches the placeholder's whole object, so anything else on that object is hidden with it.
    if (Graphic* p = placeholder.Get()) p->gameObject()->SetActive(_text.empty());
}

void InputField::RegisterType(TypeRegistry& registry) {
    constexpr auto Hidden = MemberFlags::NonPublic | MemberFlags::Serialized;

    registry.Enum<ContentType>("Engine.InputField+ContentType",
                               {{"Standard", 0}, {"IntegerNumber", 1}, {"DecimalNumber", 2}});
    registry.Class<InputField>("Engine.InputField")
        .AddableComponent()
        .Base<Selectable>()
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("contentType", &InputField::contentType)
        .Field("text", &InputField::_text, Hidden)
        .Field("characterLimit", &InputField::_characterLimit, Hidden)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit);
}

}  // namespace Engine
