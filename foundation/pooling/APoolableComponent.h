#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::Pooling {

class AObjectPool;

// A scene component that a pool hands out and takes back. The pool calls OnCreated when it makes
// one, OnSpawned when it hands one out and OnReturned when it takes one back.
class APoolableComponent : public Engine::Component {
public:
    virtual void OnCreated() = 0;
    virtual void OnSpawned() = 0;
    virtual void OnReturned() = 0;

    void SetPool(AObjectPool* pool);
    AObjectPool* Pool() const;
    // Hands this component back to its pool; without a live pool, an error line and false.
    bool ReturnMe();

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    AObjectPool* _pool = nullptr;
    std::weak_ptr<char> _poolLife;
};

}  // namespace Zarvex::Pooling
