#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
class ParticleEffect;
class Text;
class TypeRegistry;
}  // namespace Engine

namespace Game {

// A round-robin pool of floating gain effects ("+" and the amount, with a burst and a wave of
// particles). Each effect object carries its text somewhere below it and its two particle
// systems on its children 1 and 2. Main thread only.
class FxController : public Engine::Component {
public:
    static FxController* Instance() { return _instance.Get(); }

    void Init();
    // The next effect shows "+gain" in `color` at `position`, scaled by `size`, and plays again.
    void Emit(int gain, float size, const glm::vec4& color, const glm::vec3& position);

    int Count() const { return _count; }
    int CurrentIndex() const { return _currentFxCoinGain; }

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    static inline Engine::Ref<FxController> _instance;

    std::vector<Engine::Ref<Engine::GameObject>> _fxGains;
    std::vector<Engine::Ref<Engine::Text>> _textFxGains;
    std::vector<Engine::Ref<Engine::ParticleEffect>> _fxGainParticle;
    std::vector<Engine::Ref<Engine::ParticleEffect>> _fxGainWave;
    int _count = 0;
    int _currentFxCoinGain = 0;
};

}  // namespace Game
