#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

namespace Game {

namespace SceneSingletonDetail {
// The registered name of the type (namespace and name), else its C++ name with "." separators.
std::string FullTypeName(const std::type_info& type);
// Calls `reset` before the first scene of every later engine run, so the quit flag of one run
// (a test, a program run) does not carry into the next.
void OnEveryRunStart(void (*reset)());
}  // namespace SceneSingletonDetail

// Base of the scene-wide controllers that exist once per type. `Instance` finds the component
// in the loaded scenes or makes one on a new object kept across scene loads. Each T has its own
// registered instance, lock and quitting flag.
template <class T>
class SceneSingleton : public Engine::Component {
public:
    // Null once the application began to quit.
    static T* Instance();
    static void SetInstance(T* instance) { _instance = instance; }

    // Registers the component of type T on this object; subclasses call the base first.
    virtual void OnCreate() {
        Prepare();
        _instance = GetComponent<T>();
    }

    void Awake() override { OnCreate(); }
    void OnDestroy() override {
        Engine::GameObject* go = gameObject();
        if (go && go->scene() == &Engine::SceneManager::DontDestroyOnLoadScene())
            applicationIsQuitting = true;
        _instance = nullptr;
    }
    void OnApplicationQuit() override { applicationIsQuitting = true; }

protected:
    static inline Engine::Ref<T> _instance;
    static inline std::mutex _lock;
    static inline std::atomic<bool> applicationIsQuitting{false};

private:
    static void Prepare() {
        static std::once_flag once;
        std::call_once(once, [] {
            SceneSingletonDetail::OnEveryRunStart([] {
                applicationIsQuitting = false;
                _instance = nullptr;
            });
        });
    }
    // Alive, and neither it nor an object above it waits for its destruction at the frame's end.
    static bool IsLive(const T* component) {
        if (!component || component->IsDestroyPending()) return false;
        for (Engine::Transform* t = component->transform(); t; t = t->parent())
            if (t->gameObject()->IsDestroyPending()) return false;
        return true;
    }
};

template <class T>
T* SceneSingleton<T>::Instance() {
    Prepare();
    const std::string name = SceneSingletonDetail::FullTypeName(typeid(T));
    if (applicationIsQuitting) {
        if (Engine::Application::isPlaying())
            Engine::Debug::LogWarning(
                "[SceneSingleton] Instance '" + name +
                "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(_lock);
    if (IsLive(_instance.Get())) return _instance.Get();

    std::vector<T*> found;
    for (T* candidate : Engine::FindObjectsOfType<T>())
        if (IsLive(candidate)) found.push_back(candidate);
    _instance = found.empty() ? nullptr : found.front();

    if (found.size() > 1) {
        Engine::Debug::LogError(
            "[SceneSingleton] Something went really wrong  - there should never be more than 1 singleton! "
            "Reopenning "
            "the scene might fix it.");
        return _instance.Get();
    }
    if (found.empty()) {
        Engine::GameObject* singleton = Engine::GameObject::Create();
        T* made = singleton->AddComponent<T>();
        _instance = made;
        singleton->SetName("~" + name);
        Engine::GameObject::DontDestroyOnLoad(singleton);
        Engine::Debug::Log("[SceneSingleton] An instance of " + name + " is needed in the scene, so '" +
                           singleton->name() + " (GameObject)' was created with DontDestroyOnLoad.");
    } else {
        Engine::GameObject::DontDestroyOnLoad(found.front()->gameObject());
        Engine::Debug::Log("[SceneSingleton] Using instance already created: " +
                           found.front()->gameObject()->name());
    }
    return _instance.Get();
}

}  // namespace Game
