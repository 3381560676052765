#pragma once

namespace Engine {
class Component;
class Object;
class RectTransform;
}  // namespace Engine

namespace Zarvex::Utils {

class ComponentExtensions {
public:
    // Destroys `target` (the component only names the call's owner).
    static void ForceDestroy(const Engine::Component* component, Engine::Object* target);
    static Engine::RectTransform* GetRectTransform(const Engine::Component* component);
};

}  // namespace Zarvex::Utils
