/*
 * Steers an opponent on top of PlayerBehaviour. Entering a jump draws a sideways steering value,
 * and UpdatePlayer hands it to the movement input only while the state is JUMPING. Separately, the
 * rubber band turns the lead over the player into a held-back share of speed, using nerf settings
 * that Play derives from the stage.
 */
#include "game/enemies/EnemyBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/common/PlaceText.h"
#include "game/common/StaticWaitForSeconds.h"
#include "game/flow/GameController.h"

namespace Game {

namespace {
const glm::vec3 WorldUp{0.0f, 1.0f, 0.0f};
const glm::vec3 WorldRight{1.0f, 0.0f, 0.0f};
const glm::vec3 WorldForward{0.0f, 0.0f, 1.0f};

int CurrentStage() {
    GameController* game = GameController::Instance();
    return game ? game->GetCurrentStage() : 0;
}
}  // namespace

void EnemyBehaviour::Init(glm::vec3 initPosition, bool chaseMode) {
    _chaseMode = chaseMode;
    PlayerBehaviour::Init(initPosition, chaseMode);
}

void EnemyBehaviour::Play() {
    _isDead = false;
    const int stage = CurrentStage();
    // Stages 0 to 5 are nerfed. The coefficient is 4 up to stage 3 and 2 from stage 4; from stage
    // 6 it matters only if ApplyNerf turns the nerf on later.
    ApplyNerf(stage < 6);
    _nerfCoef = stage < 4 ? 4.0f : 2.0f;
    if (_playerVisual) _playerVisual->gameObject()->SetActive(true);
    SetGravity(true);
    // Lets the first SetPlace of the race pass its repeat check, even if the place equals the last
    // one of the race before.
    _lastPlace = -1;
    PlayerBehaviour::Play();
}

void EnemyBehaviour::UpdatePlayer() {
    if (_isDead) return;
    switch (_currentState) {
        case PlayerState::WALL_RUNNING:
            if (Engine::Time::time() > _wallJumpTimer + 1.0f) SetState(PlayerState::JUMPING);  // a wall jump
            break;
        case PlayerState::JUMPING:
            _movementMousePosition = _currentMovementMousePosition;
            break;
        default:
            _movementMousePosition = glm::vec3(0.0f);
            break;
    }
}

void EnemyBehaviour::SetState(PlayerState state) {
    if (state == PlayerState::WALL_RUNNING) _wallJumpTimer = Engine::Time::time();
    // Runs before the base call, so ChooseSteering still reads the state being left: WALL_RUNNING
    // there means a jump off a wall.
    if (state == PlayerState::JUMPING) ChooseSteering();
    PlayerBehaviour::SetState(state);
}

void EnemyBehaviour::ChooseSteering() {
    using Engine::Random;
    if (_currentState == PlayerState::WALL_RUNNING) {
        _currentMovementMousePosition = _wallJumpingRight ? -WorldRight * Random::Range(0.08f, 0.16f)
                                                          : WorldRight * Random::Range(0.04f, 0.16f);
        return;
    }
    Engine::Transform* body = _transform ? _transform.Get() : transform();
    const glm::vec3 position = BodyPosition();
    const glm::vec3 forward = body->forward();
    // The rays start 3 units up and 3 units along world Z, whatever way the body faces. Their
    // length grows with speed: at 1.5 times the initial speed it is 60.
    const glm::vec3 origin = position + 3.0f * WorldUp + 3.0f * WorldForward;
    const float length = 40.0f * _currentSpeed / _initSpeed;
    const bool c = Cast(origin, forward - 2.0f * WorldUp, length, _groundLayer);
    const bool r = Cast(origin, forward - WorldUp + 3.0f * WorldRight, length, _groundLayer);
    const bool l = Cast(origin, forward - WorldUp - 3.0f * WorldRight, length, _groundLayer);

    glm::vec3& steering = _currentMovementMousePosition;
    steering = glm::vec3(0.0f);
    const int coin = Random::Range(0, 2);
    // This draw lasts only when the centre ray alone hits; the branches with a side hit overwrite
    // it.
    if (c && coin == 1) steering = WorldRight * Random::Range(-0.04f, 0.04f);
    if (c && r && l) {
        const int pick = Random::Range(0, 3);
        if (pick == 0) steering = glm::vec3(0.0f);
        if (pick == 1) steering = WorldRight * Random::Range(0.0f, 0.04f);
        if (pick == 2) steering = -WorldRight * Random::Range(0.0f, 0.04f);
    } else if (c && r) {
        steering = coin == 0 ? glm::vec3(0.0f) : WorldRight * Random::Range(0.0f, 0.04f);
    } else if (c && l) {
        steering = coin == 0 ? glm::vec3(0.0f) : -WorldRight * Random::Range(0.0f, 0.04f);
    } else if (c) {
        // Zero, or the float drawn above.
        if (coin == 0) steering = glm::vec3(0.0f);
    } else if (r && l) {
        // The centre ray missed and both sides hit, so one side has to be chosen, by at least 0.06
        // and not by a value near zero.
        const float amount = Random::Range(0.06f, 0.16f);
        steering = coin == 0 ? WorldRight * amount : -WorldRight * amount;
    } else if (r) {
        steering = WorldRight * Random::Range(0.06f, 0.16f);
    } else if (l) {
        steering = -WorldRight * Random::Range(0.06f, 0.16f);
    } else {
        // No ray found ground. A hit within 7 units straight ahead keeps the course; otherwise the
        // runner drifts a little to either side.
        steering = Cast(position, forward, 7.0f, _groundLayer) ? glm::vec3(0.0f)
                                                               : WorldRight * Random::Range(-0.06f, 0.06f);
    }
}

void EnemyBehaviour::SpawnAtPosition(glm::vec3 position) {
    _currentMovementMousePosition = glm::vec3(0.0f);
    PlayerBehaviour::SpawnAtPosition(position);
}

void EnemyBehaviour::SetPlace(int place) {
    if (place == _lastPlace) return;
    _lastPlace = place;
    PlayerBehaviour::SetPlace(place);
    if (_textRank) _textRank->SetText(PlaceText(place));
}

float EnemyBehaviour::RubberBand(float enemyZ, float playerZ, bool nerf, float nerfCoef) {
    if (!(enemyZ > playerZ)) return 0.0f;
    float distance = enemyZ - playerZ;
    if (nerf) distance *= 1.6f;
    const float d = distance / 170.0f;
    if (d > 1.0f) return 1.0f;  // stops until the player comes nearer
    if (!nerf) return d;
    // Nerfed leads between about 10.6 and 53.1 units get a flat 0.6, whatever the coefficient.
    if (d > 0.1f && d < 0.5f) return 0.6f;
    const float held = d * nerfCoef;
    return held > 0.9f ? 0.9f : held;
}

void EnemyBehaviour::SetSpeedBasedOnPlayerPosition(float playerZ) {
    if (!_chaseMode) return;
    _coefReduceSpeed = RubberBand(GetZPosition(), playerZ, _nerfFirstStages, _nerfCoef);
}

void EnemyBehaviour::SetName(const std::string& name) {
    _name = name;
    if (_textName) _textName->SetText(name);
}

void EnemyBehaviour::ApplyNerf(bool apply) {
    _nerfFirstStages = apply;
}

Engine::Routine EnemyBehaviour::EnemyWin() {
    Engine::Ref<EnemyBehaviour> self(this);
    // Set before the wait, so UpdatePlayer stops at once while the body stays visible until the
    // wait is over.
    _isDead = true;
    co_await StaticWaitForSeconds::wfs3;
    // The component may be destroyed during the wait, so no member is touched before this check.
    if (!self) co_return;
    if (_playerVisual) _playerVisual->gameObject()->SetActive(false);
    SetGravity(false);
    SetVelocity(glm::vec3(0.0f));
}

void EnemyBehaviour::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<EnemyBehaviour>()) return;
    PlayerBehaviour::RegisterType(registry);
    using E = EnemyBehaviour;
    constexpr auto Private = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    auto type = registry.Class<E>("EnemyBehaviour")
                    .Base<PlayerBehaviour>()
                    .Component()
                    .Field("_textRank", &E::_textRank, Private)
                    .Field("_textName", &E::_textName, Private)
                    .Field("_nerfCoef", &E::_nerfCoef, Private);
    type.AddableComponent();
}

}  // namespace Game
