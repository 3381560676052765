#pragma once
#include <cstdint>
#include <memory>

namespace Engine {

// Shared by an object and every weak handle to it; flips once when the object is gone.
struct ObjectLife {
    bool alive = true;
};

// Base of everything the scene owns (GameObject, Component). Outside code keeps
// Ref<T> handles, which read as null once the object is destroyed.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Deferred: the object goes at the end of the current frame (OnDisable, OnDestroy, then freed).
    static void Destroy(Object* object);
    // At once, callbacks included. Scene unloads and shutdown use it; game code should prefer Destroy.
    static void DestroyImmediate(Object* object);

    std::uint64_t GetInstanceID() const { return _instanceId; }
    // False once destroyed; still true while a deferred destroy waits for the end of the frame.
    bool IsAlive() const { return _life->alive; }
    // True from Destroy() until the object is gone.
    bool IsDestroyPending() const { return _destroyPending; }
    const std::shared_ptr<ObjectLife>& Life() const { return _life; }

protected:
    friend class EngineLoop;
    friend class Scene;

    virtual void ScheduleDestroy() = 0;
    virtual void DestroyNow() = 0;
    void MarkDead() { _life->alive = false; }

    bool _destroyPending = false;

private:
    std::shared_ptr<ObjectLife> _life;
    std::uint64_t _instanceId;
};

}  // namespace Engine
