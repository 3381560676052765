#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
class Text;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::IngameEditor::Console {

class LogEntry;
class NotificationView;
struct NotificationsViewSettings;

// One toast: shows an entry's short description and rises 200 units over its life, on real
// time, then goes back to its view's pool.
class NotificationText : public Engine::Component {
public:
    static constexpr float Rise = 200.0f;
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    Engine::Ref<Engine::RectTransform> _rectTransform;
    Engine::Ref<Engine::Text> _textField;

    void Setup(NotificationView* view);
    void Show(const LogEntry& entry, const NotificationsViewSettings& settings);
    void Hide();

    void Awake() override;
    void Update() override;

    glm::vec2 OriginalAnchoredPosition() const { return _originalAnchoredPosition; }

private:
    Engine::Ref<NotificationView> _parentView;
    glm::vec2 _originalAnchoredPosition{0.0f};
    glm::vec2 _animationAnchoredPosition{0.0f};
    float _totalAnimationTime = 0.0f;
    float _animationTime = 0.0f;
};

}  // namespace Zarvex::IngameEditor::Console
