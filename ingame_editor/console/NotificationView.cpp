/*
 * Puts a log entry on screen as a toast plus a coloured vignette. Toasts come from a stack, or are
 * copied from the template when it is empty, and return through OnTextHidden once their time is
 * up. The vignette belongs to the view itself, whose Update is needed only while it fades.
 */
#include "ingame_editor/console/NotificationView.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ingame_editor/InGameEditor.h"
#include "ingame_editor/console/LogEntry.h"
#include "ingame_editor/console/NotificationText.h"
#include "ingame_editor/console/NotificationsViewSettings.h"

namespace Zarvex::IngameEditor::Console {

void NotificationView::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<NotificationView>()) return;
    registry.Class<NotificationView>("Zarvex.IngameEditor.Console.NotificationView")
        .AddableComponent()
        .Field("_vignetteCanvasGroup", &NotificationView::_vignetteCanvasGroup)
        .Field("_vignetteImage", &NotificationView::_vignetteImage)
        .Field("_textContainer", &NotificationView::_textContainer)
        .Field("_notificationTextTemplate", &NotificationView::_notificationTextTemplate);
}

void NotificationView::Awake() {
    if (auto* group = _vignetteCanvasGroup.Get()) group->alpha = 0.0f;
    SetEnabled(false);
}

void NotificationView::TryShowNotification(const LogEntry& entry) {
    NotificationsViewSettings& settings =
        InGameEditor::Instance()->notificationSettings.GetSettings(entry.GetLogType());
    // No development editor hosts this program: it always runs as on a device.
    if (settings.enabledOnDevice) ShowNotification(entry, settings);
}

void NotificationView::ShowNotification(const LogEntry& entry, const NotificationsViewSettings& settings) {
    // With no toast to be had the text is left out, but the vignette still flashes.
    if (NotificationText* text = GetNotificationText()) text->Show(entry, settings);
    DoPushAnimation(settings);
}

NotificationText* NotificationView::GetNotificationText() {
    while (!_pool.empty() && !_pool.back()) _pool.pop_back();  // a toast destroyed with its canvas
    if (_pool.empty()) {
        NotificationText* made =
            _notificationTextTemplate.InstantiateComponent<NotificationText>(_textContainer.Get());
        if (!made) return nullptr;
        ++_made;
        // Without this link the toast could not find its way back to the pool.
        made->Setup(this);
        _pool.emplace_back(made);
    }
    // The toast is off the stack while it shows, so an entry arriving meanwhile gets another one.
    NotificationText* text = _pool.back().Get();
    _pool.pop_back();
    return text;
}

void NotificationView::DoPushAnimation(const NotificationsViewSettings& settings) {
    // A push without vignette time leaves a fade already running as it is, colour included.
    if (settings.vignetteOnScreenTime <= 0.0f) return;
    // Both times start equal, so alpha falls in a straight line: 1000 ms gives 1.0 s, and with
    // 0.25 s left alpha is 0.25. A push during a fade starts it over in the new colour.
    _vignetteTime = _vignetteTotalTime = settings.vignetteOnScreenTime / 1000.0f;
    if (auto* image = _vignetteImage.Get()) image->color = settings.color;
    if (auto* group = _vignetteCanvasGroup.Get()) group->alpha = 1.0f;
    SetEnabled(true);
}

void NotificationView::OnTextHidden(NotificationText* text) {
    if (text) _pool.emplace_back(text);
}

void NotificationView::Update() {
    if (_vignetteTime > 0.0f) {
        _vignetteTime -= Engine::Time::unscaledDeltaTime();
        if (auto* group = _vignetteCanvasGroup.Get())
            group->alpha =
                _vignetteTotalTime > 0.0f ? std::clamp(_vignetteTime / _vignetteTotalTime, 0.0f, 1.0f) : 0.0f;
    }
    if (_vignetteTime <= 0.0f) {
        if (auto* group = _vignetteCanvasGroup.Get()) group->alpha = 0.0f;
        // Stops this Update until the next push; toasts still on screen count down in their own.
        SetEnabled(false);
    }
}

}  // namespace Zarvex::IngameEditor::Console
