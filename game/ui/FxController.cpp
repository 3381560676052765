/*
 * Plays gain effects from a fixed pool, taking the next one in turn for each Emit. Init must run
 * first: it publishes the instance and caches each effect's text and particle systems in lists
 * that share the index of _fxGains.
 */
#include "game/ui/FxController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Text.h"

namespace Game {

namespace {
Engine::ParticleEffect* EffectOnChild(Engine::GameObject* go, int index) {
    Engine::Transform* child = go ? go->transform()->GetChild(index) : nullptr;
    return child && child->gameObject() ? child->gameObject()->GetComponent<Engine::ParticleEffect>()
                                        : nullptr;
}
}  // namespace

void FxController::Init() {
    _instance = this;
    _count = static_cast<int>(_fxGains.size());
    _currentFxCoinGain = 0;
    _textFxGains.clear();
    _fxGainParticle.clear();
    _fxGainWave.clear();
    for (const auto& fx : _fxGains) {
        Engine::GameObject* go = fx.Get();
        // A missing object or component still adds a null entry, so the lists stay aligned and
        // Emit can use one index for all four.
        _textFxGains.emplace_back(go ? go->transform()->GetComponentInChildren<Engine::Text>(true) : nullptr);
        _fxGainParticle.emplace_back(EffectOnChild(go, 1));
        _fxGainWave.emplace_back(EffectOnChild(go, 2));
    }
}

void FxController::Emit(int gain, float size, const glm::vec4& color, const glm::vec3& position) {
    // Covers an empty pool and a call before Init, and keeps the modulo below from dividing by
    // zero.
    if (_count <= 0) return;
    const int i = _currentFxCoinGain;
    if (auto* text = _textFxGains[i].Get()) {
        text->SetText("+" + std::to_string(gain));
        text->color = color;
    }
    if (auto* particle = _fxGainParticle[i].Get()) particle->system().StartColor = color;
    if (auto* wave = _fxGainWave[i].Get()) wave->system().StartColor = color;
    if (auto* go = _fxGains[i].Get()) {
        go->transform()->SetPosition(position);
        go->transform()->SetLocalScale(glm::vec3(size));
        // Off and on again, so its animation and particles start over.
        go->SetActive(false);
        go->SetActive(true);
    }
    // With three effects the order is 0, 1, 2, 0, so a fourth quick gain restarts the first effect
    // even if it is still playing.
    _currentFxCoinGain = (_currentFxCoinGain + 1) % _count;
}

void FxController::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<FxController>()) return;
    constexpr auto Private = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    registry.Class<FxController>("FxController")
        .Component()
        .Field("_fxGains", &FxController::_fxGains, Private)
        .AddableComponent();
}

}  // namespace Game
