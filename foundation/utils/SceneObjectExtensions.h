#pragma once
#include <string>

namespace Engine {
class GameObject;
class Object;
class RectTransform;
}  // namespace Engine

namespace Zarvex::Utils {

class SceneObjectExtensions {
public:
    // True for a missing object or one that has been destroyed.
    static bool IsDestroyed(const Engine::Object* object);
    // Sets the object's own flag only when it is alive and the flag differs.
    static void SetActiveIfNeeded(Engine::GameObject* object, bool active);
    // A live object of the scene (this engine has no hidden, unsaved objects).
    static bool IsSceneObject(const Engine::Object* object);
    static Engine::RectTransform* GetRectTransform(const Engine::GameObject* object);
    // "Root/Parent/Object".
    static std::string GetHierarchyName(const Engine::GameObject* go);
};

}  // namespace Zarvex::Utils
