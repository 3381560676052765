#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/extensions/ExtensionsRandom.h"

namespace Engine {
class GameObject;
class Material;
class Slider;
class Text;
class Transform;
class TypeRegistry;
}  // namespace Engine

namespace Game {

class GameController;
class NameController;
class PatternBehaviour;
class PatternController;
class PlayerBehaviour;

// The race roster: the player's runner (index 0), the race group on the start line and the
// chasing group on the spawn points of the first two patterns. It places them, drives them
// while a race runs, ranks them every 0.34 s of engine time, applies the rubber band, names and
// dresses the opponents, and handles the finish.
class PlayerController : public Engine::Component {
public:
    static constexpr float RankingPeriod = 0.34f;

    using Patterns = std::vector<Engine::Ref<PatternBehaviour>>;

    void Init(const Patterns& patternSpawneds);
    void BeforePlay();
    void Play();
    void PlayersUpdate();
    void PlayersFixedUpdate();
    void CheckPositions();
    void ApplyNerf();
    void PassFinishLine(PlayerBehaviour* runner);
    void Reset(const Patterns& patternSpawneds, bool dailyMode);
    void ReplacePlayer(bool dailyRace);
    void SetIAName();
    void EquipEnemies();
    void EquipPlayer();
    void ResetAllSkin();
    void SetActivePlayers(bool active);
    void SwitchABTestControl();
    void SetDailyPattern(PatternBehaviour* pattern);
    Engine::GameObject* GetChaseEnemiesGo() const { return _chasedEnemiesGo.Get(); }

    const std::vector<Engine::Ref<PlayerBehaviour>>& GetAllPlayers() const { return _allPlayers; }
    const std::vector<Engine::Ref<PlayerBehaviour>>& GetPlayerOrderBy() const { return _playerOrderBy; }
    float GetRankingTime() const { return _timer; }
    float GetProgress() const;
    // Opponents in drawn looks at the last EquipEnemies.
    int GetDrawnLookCount() const { return _drawnLookCount; }

    // The place shuffles start from the clock once per run; a seed replays a run.
    static void Seed(std::uint64_t seed) { Rng() = Zarvex::Extensions::Random(seed); }

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    static Zarvex::Extensions::Random& Rng() {
        static Zarvex::Extensions::Random rng;
        return rng;
    }
    int CurrentStage() const;
    PlayerBehaviour* Player() const;
    void BuildChaseSpawns(const Patterns& patterns);
    void ShufflePlaces();
    // The place of roster runner i (1 onward) on the start line or a chase spawn; none, with an
    // error line, when the authored points run out.
    Engine::Transform* PlaceOf(int i) const;

    Engine::Ref<GameController> _gameController;
    Engine::Ref<PatternController> _patternController;
    Engine::Ref<NameController> _nameController;
    std::vector<Engine::Ref<PlayerBehaviour>> _playerBehaviours;
    std::vector<Engine::Ref<PlayerBehaviour>> _playerBehavioursChase;
    std::vector<Engine::Ref<Engine::Transform>> _raceSpawns;
    Engine::Ref<Engine::Text> _textPlayerRank;
    Engine::Ref<Engine::Slider> _sliderPlayerZ;
    Engine::Ref<Engine::GameObject> _chasedEnemiesGo;
    Engine::Ref<Engine::GameObject> _raceEnemiesGo;
    std::shared_ptr<Engine::Material> _matPlayer1;
    std::shared_ptr<Engine::Material> _matPlayer2;

    std::vector<Engine::Ref<Engine::Transform>> _chaseSpawns;
    bool _chaseMode = true;
    bool _controlNormal = true;
    std::int32_t _nbPlayer = 5;
    std::int32_t _nbChasePlayer = 5;
    std::int32_t _nbAllPlayer = 5;
    std::vector<Engine::Ref<PlayerBehaviour>> _allPlayers;
    Patterns _patternSpawneds;
    Engine::Ref<PatternBehaviour> _dailyPattern;
    std::vector<Engine::Ref<PlayerBehaviour>> _playerOrderBy;
    Engine::RoutineHandle _routine;
    float _timer = 0.0f;

    std::vector<Engine::Ref<Engine::Transform>> _racePlaces;
    std::vector<Engine::Ref<Engine::Transform>> _chasePlaces;
    // Runners already reported at the finish in this race: a second report is ignored.
    std::vector<Engine::Ref<PlayerBehaviour>> _finished;
    int _drawnLookCount = 0;
};

}  // namespace Game
