#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Ref.h"
#include "game/runner/PlayerBehaviour.h"

namespace Engine {
class Text;
class TypeRegistry;
}  // namespace Engine

namespace Game {

// An opponent's runner: it picks its steering at the start of each jump from three rays that
// look for ground ahead of the landing, leaves a wall run after a second, carries a name and a
// place plate, and holds back when ahead of the player (the rubber band).
class EnemyBehaviour : public PlayerBehaviour {
public:
    void Init(glm::vec3 initPosition, bool chaseMode) override;
    void Play() override;
    void UpdatePlayer() override;
    void SetState(PlayerState state) override;
    void SpawnAtPosition(glm::vec3 position) override;
    void SetPlace(int place) override;
    void SetSpeedBasedOnPlayerPosition(float playerZ) override;
    void SetName(const std::string& name) override;
    void ApplyNerf(bool apply) override;
    Engine::Routine EnemyWin() override;

    // The rubber band alone: the share of forward speed held back for an opponent at `enemyZ`.
    static float RubberBand(float enemyZ, float playerZ, bool nerf, float nerfCoef);

    const std::string& GetName() const { return _name; }
    bool IsNerfed() const { return _nerfFirstStages; }
    float GetNerfCoef() const { return _nerfCoef; }
    glm::vec3 GetSteering() const { return _currentMovementMousePosition; }

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    void ChooseSteering();

    Engine::Ref<Engine::Text> _textRank;
    Engine::Ref<Engine::Text> _textName;
    glm::vec3 _currentMovementMousePosition{0.0f};
    float _wallJumpTimer = 0.0f;
    bool _chaseMode = false;
    bool _nerfFirstStages = false;
    std::int32_t _lastPlace = -1;
    float _nerfCoef = 2.0f;
    std::string _name;
};

}  // namespace Game
