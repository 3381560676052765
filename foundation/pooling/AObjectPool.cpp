/*
 * Registers the pool base as an abstract type; a repeated call finds it present and returns.
 */
#include "foundation/pooling/AObjectPool.h"

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Pooling {

void AObjectPool::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<AObjectPool>()) return;
    registry.Class<AObjectPool>("Zarvex.Pooling.AObjectPool").Abstract();
}

}  // namespace Zarvex::Pooling
