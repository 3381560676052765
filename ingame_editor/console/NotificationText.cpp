/*
 * Runs the life of one toast. Show starts a countdown and enables the component, Update lifts the
 * text as time runs out, and Hide hands the toast back to its view for reuse. Setup must have
 * named that view first, or a hidden toast returns to no pool.
 */
#include "ingame_editor/console/NotificationText.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ingame_editor/console/LogEntry.h"
#include "ingame_editor/console/NotificationView.h"
#include "ingame_editor/console/NotificationsViewSettings.h"

namespace Zarvex::IngameEditor::Console {

void NotificationText::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<NotificationText>()) return;
    registry.Class<NotificationText>("Zarvex.IngameEditor.Console.NotificationText")
        .AddableComponent()
        .Field("_canvasGroup", &NotificationText::_canvasGroup)
        .Field("_rectTransform", &NotificationText::_rectTransform)
        .Field("_textField", &NotificationText::_textField);
}

void NotificationText::Awake() {
    if (!_rectTransform) _rectTransform = dynamic_cast<Engine::RectTransform*>(transform());
    if (auto* group = _canvasGroup.Get()) group->alpha = 0.0f;
    // Read once, so a later rise starts from the authored place and not from where the last one
    // ended.
    if (auto* rect = _rectTransform.Get()) _originalAnchoredPosition = rect->anchoredPosition();
    SetEnabled(false);
}

void NotificationText::Setup(NotificationView* view) {
    _parentView = view;
}

void NotificationText::Show(const LogEntry& entry, const NotificationsViewSettings& settings) {
    // A time of zero or less still goes through Hide, since the view has already taken this toast
    // out of its pool.
    if (settings.messageOnScreenTime <= 0.0f) {
        Hide();
        return;
    }
    _totalAnimationTime = _animationTime = settings.messageOnScreenTime / 1000.0f;
    if (auto* text = _textField.Get()) {
        text->SetText(entry.GetLogShortDescription());
        text->color = settings.color;
    }
    if (auto* group = _canvasGroup.Get()) group->alpha = 1.0f;
    _animationAnchoredPosition = _originalAnchoredPosition;
    if (auto* rect = _rectTransform.Get()) rect->SetAnchoredPosition(_animationAnchoredPosition);
    SetEnabled(true);
}

void NotificationText::Update() {
    if (_animationTime > 0.0f) {
        _animationTime -= Engine::Time::unscaledDeltaTime();
        // p is the share of life left, from 1 down to 0. With 0.5 s of 2 s left it is 0.25, so the
        // toast stands 200 * 0.75 = 150 units above its start.
        float p =
            _totalAnimationTime > 0.0f ? std::clamp(_animationTime / _totalAnimationTime, 0.0f, 1.0f) : 0.0f;
        if (auto* rect = _rectTransform.Get())
            rect->SetAnchoredPosition(
                {_animationAnchoredPosition.x, _originalAnchoredPosition.y + Rise * (1.0f - p)});
    }
    // Tested after the step above, so the toast hides in the same frame its time runs out.
    if (_animationTime <= 0.0f) Hide();
}

void NotificationText::Hide() {
    if (auto* group = _canvasGroup.Get()) group->alpha = 0.0f;
    if (NotificationView* view = _parentView.Get()) view->OnTextHidden(this);
    SetEnabled(false);
}

}  // namespace Zarvex::IngameEditor::Console
