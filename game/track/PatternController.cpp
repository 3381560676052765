/*
 * Builds the track for a stage number: one tutorial pattern for stages 0 and 1, otherwise up to
 * three race patterns laid end to end. Init has to run first, as it counts the stage definitions
 * and fills the pool of pattern indices. SpawnStage then removes the old track, takes each index
 * from the definition or the pool, lets Place create the pattern and moves the finish to the last
 * end point. The spawned list it leaves behind serves the finish methods and the next removal.
 */
#include "game/track/PatternController.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "game/track/PatternBehaviour.h"

namespace Game {

namespace {
const glm::vec3 WorldForward{0.0f, 0.0f, 1.0f};
}

void PatternController::Init(int currentStage) {
    _instance = this;
    _nbStageMax = static_cast<std::int32_t>(_listStages.size());
    for (int i = 0; i < static_cast<int>(_listPattern.size()); ++i) _listPatternUnused.push_back(i);
    // Bad authoring is reported once here; a bad definition then builds a random stage.
    if (_nbStageMax < 3)
        Engine::Debug::LogError("[PatternController] " + std::to_string(_nbStageMax) +
                                " stage definitions: at least 3 are needed (two tutorials, then races).");
    // Starts at 2 because the tutorial stages don't use `PatternIndex`. An empty list is no
    // mistake: it asks for a random stage.
    for (int i = 2; i < _nbStageMax; ++i)
        if (!_listStages[i].PatternIndex.empty() && !IsValid(_listStages[i]))
            Engine::Debug::LogError("[PatternController] Stage definition " + std::to_string(i) +
                                    " must name 3 of the " + std::to_string(_listPattern.size()) +
                                    " patterns or none: its patterns are drawn at random.");
    SpawnStage(currentStage);
}

// With five patterns, {0, 4, 2} passes and {0, 5, 2} fails; a repeated index such as {1, 1, 1} is
// allowed.
bool PatternController::IsValid(const Stage& stage) const {
    if (stage.PatternIndex.size() != 3) return false;
    for (std::int32_t index : stage.PatternIndex)
        if (index < 0 || index >= static_cast<std::int32_t>(_listPattern.size()) || !_listPattern[index])
            return false;
    return true;
}

// Only a copy that has a PatternBehaviour joins the spawned list; one without it is destroyed, and
// the null result makes SpawnStage end the race track there.
PatternBehaviour* PatternController::Place(const Engine::Template& pattern, glm::vec3 position) {
    Engine::GameObject* go = Engine::Instantiate(pattern, _normalParentTransf.Get());
    if (!go) return nullptr;
    go->transform()->SetPosition(position);
    // glm's constructor takes w first, so this is the identity: the pattern stands unturned
    // whatever rotation its template had.
    go->transform()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* behaviour = go->GetComponent<PatternBehaviour>();
    if (!behaviour) {
        Engine::Debug::LogError("[PatternController] The pattern '" + pattern.Name() +
                                "' has no PatternBehaviour.");
        Engine::Object::Destroy(go);
        return nullptr;
    }
    _currentPatternSpawned.emplace_back(behaviour);
    return behaviour;
}

// Draws without putting back, so a pattern doesn't return until the pool has been used up: from
// {0, 1, 2}, k = 1 gives 1 and leaves {0, 2}. Gives -1 when there are no patterns or the debug
// index lies outside the pool.
int PatternController::DrawRandomPattern() {
    if (_listPatternUnused.empty())
        for (int i = 0; i < static_cast<int>(_listPattern.size()); ++i) _listPatternUnused.push_back(i);
    if (_listPatternUnused.empty()) return -1;
    if (_debugPattern) {  // the authoring aid picks the pool entry and takes nothing out
        const int k = _patternIndexToDebug;
        return k >= 0 && k < static_cast<int>(_listPatternUnused.size()) ? _listPatternUnused[k] : -1;
    }
    const int k = Engine::Random::Range(0, static_cast<std::int32_t>(_listPatternUnused.size()));
    const int index = _listPatternUnused[k];
    _listPatternUnused.erase(_listPatternUnused.begin() + k);
    // Refilled as soon as it runs out, so the pattern just drawn may come up again on the next
    // draw.
    if (_listPatternUnused.empty())
        for (int i = 0; i < static_cast<int>(_listPattern.size()); ++i) _listPatternUnused.push_back(i);
    return index;
}

void PatternController::SpawnStage(int currentStage) {
    if (currentStage == _currentStageIndex) return;  // a lost race is retried on the same track
    DestroyAllPattern();
    _currentStageIndex = currentStage;
    // Counts full passes through the definitions: with 5 of them, stages 0 to 4 are cycle 0 and 5
    // to 9 are cycle 1. It follows the real stage even when a debug stage is set.
    const int cycle = _nbStageMax > 0 ? currentStage / _nbStageMax : 0;
    int stage = _debugStage ? _stageIndexToDebug : currentStage;
    if (stage < 0) stage = 0;
    // Stages past the end stay on the last definition: with 5 definitions, stage 7 gives s = 4 in
    // cycle 1, so that definition is built mirrored. With no definitions at all, an empty Stage is
    // used.
    const int s = stage < _nbStageMax || _nbStageMax <= 0 ? stage : _nbStageMax - 1;
    _currentStage = s < _nbStageMax ? _listStages[s] : Stage{};
    _currentPatternSpawned.clear();
    _builtPatternIndices.clear();
    _mirrored = false;
    const glm::vec3 start = _initSpawnPoint ? _initSpawnPoint->position() : glm::vec3(0.0f);

    // The debug pattern forces the race branch even for a tutorial stage.
    if (s >= 2 || _debugPattern) {
        _currentNbPatternToSpawn = 3;
        const bool fixed = IsValid(_currentStage);
        glm::vec3 at = start;
        for (int i = 0; i < _currentNbPatternToSpawn; ++i) {
            // The debug index is used directly as a pattern index when the definition is valid,
            // which repeats one pattern three times; otherwise DrawRandomPattern uses it as a
            // position in the pool.
            const int index = _debugPattern ? (fixed ? _patternIndexToDebug : DrawRandomPattern())
                                            : (fixed ? _currentStage.PatternIndex[i] : DrawRandomPattern());
            // Also catches the -1 of a failed draw. Patterns already placed remain, so the track
            // may be shorter than `_currentNbPatternToSpawn`, which stays 3.
            if (index < 0 || index >= static_cast<int>(_listPattern.size()) || !_listPattern[index]) {
                Engine::Debug::LogError("[PatternController] No race pattern " + std::to_string(index) +
                                        ": the stage stops there.");
                break;
            }
            PatternBehaviour* built = Place(*_listPattern[index], at);
            if (!built) break;
            _builtPatternIndices.push_back(index);
            // The next pattern starts where this one ends: patterns 50 long from z = 0 stand at 0,
            // 50 and 100.
            at = built->GetEndPointPosition();
        }
        // Odd cycles are mirrored by negating the local x scale, so (1, 1, 1) becomes (-1, 1, 1).
        if (cycle % 2 == 1) {
            _mirrored = true;
            for (auto& pattern : _currentPatternSpawned) {
                Engine::Transform* t = pattern->transform();
                glm::vec3 scale = t->localScale();
                scale.x = -scale.x;
                t->SetLocalScale(scale);
            }
        }
    } else {
        _currentNbPatternToSpawn = 1;
        if (s < static_cast<int>(_tutoPattern.size()) && _tutoPattern[s])
            Place(*_tutoPattern[s], start);
        else
            Engine::Debug::LogError("[PatternController] No tutorial pattern " + std::to_string(s) + ".");
    }

    // Runs after the mirroring, so the finish is read from the end point's final place. If nothing
    // was built, the finish stays where it was.
    if (!_currentPatternSpawned.empty()) {
        const glm::vec3 end = _currentPatternSpawned.back()->GetEndPointPosition();
        if (_endPatternTransf) _endPatternTransf->SetPosition(end);
        _endGameZPosition = end.z;
    }
}

void PatternController::DestroyAllPattern() {
    for (auto& pattern : _currentPatternSpawned)
        if (pattern) {
            pattern->gameObject()->SetActive(false);  // out of the physics at once
            Engine::Object::Destroy(pattern->gameObject());
        }
    _currentPatternSpawned.clear();
}

// Keeps only z: (2, 1, 150) puts the finish at (0, 0, 150), whereas SpawnStage keeps the end
// point's x and y too.
void PatternController::SetEndGameZPosition(glm::vec3 position) {
    _endGameZPosition = position.z;
    if (_endPatternTransf) _endPatternTransf->SetPosition(WorldForward * position.z);
}

// Takes the finish back to the end of the last spawned pattern, replacing a z given to
// SetEndGameZPosition.
void PatternController::ClickOnDailyRace() {
    if (_currentPatternSpawned.empty()) return;
    const float z = _currentPatternSpawned.back()->GetEndPointPosition().z;
    if (_endPatternTransf) _endPatternTransf->SetPosition(WorldForward * z);
    _endGameZPosition = z;
}

PatternBehaviour* PatternController::GetCurrentPatternSpawned(int index) const {
    // A tutorial stage holds one pattern, so index 1 gives null there.
    if (index < 0 || index >= static_cast<int>(_currentPatternSpawned.size())) return nullptr;
    return _currentPatternSpawned[index].Get();
}

void PatternController::OnDestroy() {
    // Cleared only by the current instance: if a newer controller has run Init, destroying the
    // older one leaves the newer in place.
    if (_instance == this) _instance = nullptr;
}

void PatternController::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<PatternController>()) return;
    // Registered first because `_listStages` is made of this type.
    Stage::RegisterType(registry);
    using P = PatternController;
    constexpr auto Private = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    auto type = registry.Class<P>("PatternController")
                    .Component()
                    .Field("_stageIndexToDebug", &P::_stageIndexToDebug, Private)
                    .Field("_patternIndexToDebug", &P::_patternIndexToDebug, Private)
                    .Field("_debugStage", &P::_debugStage, Private)
                    .Field("_debugPattern", &P::_debugPattern, Private)
                    .Field("_tutoPattern", &P::_tutoPattern, Private)
                    .Field("_listPattern", &P::_listPattern, Private)
                    .Field("_listStages", &P::_listStages, Private)
                    .Field("_initSpawnPoint", &P::_initSpawnPoint, Private)
                    .Field("_endPatternTransf", &P::_endPatternTransf, Private)
                    .Field("_normalParentTransf", &P::_normalParentTransf, Private);
    type.AddableComponent();
}

}  // namespace Game
