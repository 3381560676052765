#pragma once
#include <vector>

#include "engine/core/GameObject.h"

namespace Engine {

// Delivery of interface events to the components that receive them.
class ExecuteEvents {
public:
    // Whether `go` is active and has an enabled receiver of H.
    template <class H>
    static bool CanHandle(const GameObject* go) {
        if (!go || !go->activeInHierarchy()) return false;
        for (Component* c : go->GetAllComponents())
            if (dynamic_cast<H*>(c) && c->isActiveAndEnabled()) return true;
        return false;
    }
    // The first object from `go` upwards that receives H, or null.
    template <class H>
    static GameObject* GetEventHandler(GameObject* go) {
        for (GameObject* g = go; g; g = g->ParentObject())
            if (CanHandle<H>(g)) return g;
        return nullptr;
    }
    // Calls `call` on every enabled receiver of H on `go`; whether there was one.
    template <class H, class F>
    static bool Execute(GameObject* go, F&& call) {
        if (!CanHandle<H>(go)) return false;
        Ref<GameObject> alive(go);
        std::vector<Ref<Component>> receivers;
        for (Component* c : go->GetAllComponents())
            if (dynamic_cast<H*>(c)) receivers.emplace_back(c);
        for (auto& r : receivers) {
            Component* c = r.Get();
            if (!c || !alive || !c->isActiveAndEnabled()) continue;
            call(*dynamic_cast<H*>(c));
        }
        return true;
    }
    // Execute on the first receiver from `go` upwards; the object that took it, or null.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
        GameObject* target = GetEventHandler<H>(go);
        if (target) Execute<H>(target, call);
        return target;
    }
};

}  // namespace Engine
