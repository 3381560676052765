/*
 * Ties a component to its pool through a raw pointer paired with a weak reference to the pool's
 * life token. SetPool stores both, and Pool checks the token before giving out the pointer, so
 * ReturnMe reaches only a pool that still exists.
 */
#include "foundation/pooling/APoolableComponent.h"

#include "engine/core/Debug.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/pooling/AObjectPool.h"

namespace Zarvex::Pooling {

void APoolableComponent::SetPool(AObjectPool* pool) {
    _pool = pool;
    _poolLife = pool ? std::weak_ptr<char>(pool->_life) : std::weak_ptr<char>();
}

AObjectPool* APoolableComponent::Pool() const {
    // A destroyed pool has released its token, and a component without a pool holds an empty
    // reference; both count as expired and give null.
    return _poolLife.expired() ? nullptr : _pool;
}

bool APoolableComponent::ReturnMe() {
    AObjectPool* pool = Pool();
    if (!pool) {
        std::string name = gameObject() ? gameObject()->name() : std::string("?");
        Engine::Debug::LogError("[APoolableComponent] '" + name +
                                "' has no pool to return to; it stays where it is.");
        return false;
    }
    pool->Return(this);
    return true;
}

void APoolableComponent::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<APoolableComponent>()) return;
    registry.Class<APoolableComponent>("Zarvex.Pooling.APoolableComponent").Abstract().Component();
}

}  // namespace Zarvex::Pooling
