#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/track/Stage.h"

namespace Engine {
class Template;
class Transform;
class TypeRegistry;
}  // namespace Engine

namespace Game {

class PatternBehaviour;

// Builds the stage of a stage index from track patterns: the tutorial pattern for stages 0
// and 1, else three race patterns end to start, from the stage's definition or drawn from a
// pool that hands out every pattern once before any repeats. Every other pass through the
// definitions is mirrored left to right.
class PatternController : public Engine::Component {
public:
    static PatternController* Instance() { return _instance.Get(); }

    void Init(int currentStage);
    void SpawnStage(int currentStage);
    void DestroyAllPattern();
    float GetEndGameZPosition() const { return _endGameZPosition; }
    void SetEndGameZPosition(glm::vec3 position);
    void ClickOnDailyRace();
    PatternBehaviour* GetCurrentPatternSpawned(int index) const;
    const std::vector<Engine::Ref<PatternBehaviour>>& GetPatternSpawneds() const {
        return _currentPatternSpawned;
    }
    void NextPattern(int /*playerIndex*/, int /*currentPattern*/) {}

    int GetCurrentStageIndex() const { return _currentStageIndex; }
    const std::vector<std::int32_t>& GetListPatternUnused() const { return _listPatternUnused; }
    // The race pattern indices of the built stage, in track order (empty for a tutorial).
    const std::vector<int>& GetBuiltPatternIndices() const { return _builtPatternIndices; }
    bool IsMirrored() const { return _mirrored; }

    void OnDestroy() override;

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    // A definition that names three race patterns; the others were reported at Init.
    bool IsValid(const Stage& stage) const;
    PatternBehaviour* Place(const Engine::Template& pattern, glm::vec3 position);
    int DrawRandomPattern();

    static inline Engine::Ref<PatternController> _instance;

    std::int32_t _stageIndexToDebug = 0;
    std::int32_t _patternIndexToDebug = 0;
    bool _debugStage = false;
    bool _debugPattern = false;
    std::vector<std::shared_ptr<const Engine::Template>> _tutoPattern;
    std::vector<std::shared_ptr<const Engine::Template>> _listPattern;
    std::vector<Stage> _listStages;
    Engine::Ref<Engine::Transform> _initSpawnPoint;
    Engine::Ref<Engine::Transform> _endPatternTransf;
    Engine::Ref<Engine::Transform> _normalParentTransf;

    std::vector<Engine::Ref<PatternBehaviour>> _currentPatternSpawned;
    std::vector<std::int32_t> _listPatternUnused;
    std::int32_t _currentStageIndex = -1;
    std::int32_t _nbStageMax = 0;
    std::int32_t _currentNbPatternToSpawn = 0;
    float _endGameZPosition = 0.0f;
    Stage _currentStage;
    std::vector<int> _builtPatternIndices;
    bool _mirrored = false;
};

}  // namespace Game
