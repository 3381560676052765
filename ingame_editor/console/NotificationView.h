#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ingame_editor/EditorTemplate.h"

namespace Engine {
class CanvasGroup;
class Image;
class RectTransform;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::IngameEditor::Console {

class LogEntry;
class NotificationText;
struct NotificationsViewSettings;

// Flashes stored entries on screen: a toast from a pool, and a vignette that fades on real time.
class NotificationView : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Ref<Engine::CanvasGroup> _vignetteCanvasGroup;
    Engine::Ref<Engine::Image> _vignetteImage;
    Engine::Ref<Engine::RectTransform> _textContainer;
    // The toast, copied under the text container as the pool runs dry.
    EditorTemplate _notificationTextTemplate;

    // Shows the entry when its type's settings enable it here (the desktop counts as a device).
    void TryShowNotification(const LogEntry& entry);
    void ShowNotification(const LogEntry& entry, const NotificationsViewSettings& settings);
    NotificationText* GetNotificationText();
    void DoPushAnimation(const NotificationsViewSettings& settings);
    void OnTextHidden(NotificationText* text);

    int PoolCount() const { return static_cast<int>(_pool.size()); }
    int MadeCount() const { return _made; }

    void Awake() override;
    void Update() override;

private:
    std::vector<Engine::Ref<NotificationText>> _pool;  // a stack: the last returned goes first
    float _vignetteTime = 0.0f;
    float _vignetteTotalTime = 0.0f;
    int _made = 0;
};

}  // namespace Zarvex::IngameEditor::Console
