#pragma once
#include <memory>

namespace Engine {
class TypeRegistry;
}

namespace Zarvex::Pooling {

class APoolableComponent;

// A pool of scene components: it takes back the components it handed out.
class AObjectPool {
public:
    AObjectPool() : _life(std::make_shared<char>(0)) {}
    virtual ~AObjectPool() = default;
    AObjectPool(const AObjectPool&) = delete;
    AObjectPool& operator=(const AObjectPool&) = delete;

    virtual void Return(APoolableComponent* objectInstance) = 0;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    friend class APoolableComponent;
    // Components watch it, so one that outlives its pool does not call into freed memory.
    std::shared_ptr<char> _life;
};

}  // namespace Zarvex::Pooling
