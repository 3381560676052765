/*
 * Numbers objects from an atomic counter and passes both kinds of destruction on to the subclass
 * hooks.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace Engine {
namespace {
std::atomic<std::uint64_t> g_nextInstanceId{1};
}

Object::Object() : _life(std::make_shared<ObjectLife>()), _instanceId(g_nextInstanceId++) {}

Object::~Object() {
    _life->alive = false;
}

void Object::Destroy(Object* object) {
    // Once _destroyPending is set, further calls do nothing, though DestroyImmediate still goes
    // through.
    if (!object || !object->IsAlive() || object->_destroyPending) return;
    object->ScheduleDestroy();
}

void Object::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    object->DestroyNow();
}

}  // namespace Engine
