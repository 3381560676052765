/*
 * Runs a state machine over animation clips. Each Update hands a frame delta to Advance, which
 * tries transitions, moves the state's clock, fires the events it passed, tries transitions again
 * and samples the clip onto the object. SetController fills the parameter maps and enters the
 * first state; Play and TryTransitions also change state through Enter, which sets the clock and
 * samples at once. The id overloads look up the name in _parameterNames and go on to the name
 * versions. Events call out of this class, so Advance and FireEvents hold a Ref to the animator
 * and test it before touching members again.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorContentLoader.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/NamedOperations.h"

namespace Engine {

namespace {
constexpr int MaxTransitionsPerStep = 8;  // a cycle of always-true transitions cannot hang a frame
}

void Animator::Warn(const std::string& what) const {
    Debug::LogWarning("[Animator] " + (gameObject() ? gameObject()->name() : std::string()) + ": " + what);
}

// The by-value parameter holds its own reference, so Rebind and OnEnable can pass _controller
// itself to start over from the default values.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    _controller = std::move(controller);
    _floats.clear();
    _bools.clear();
    _entered = false;
    _parameterNames.clear();
    if (!_controller) return;
    for (const auto& p : _controller->parameters) {
        _parameterNames[StringToHash(p.name)] = p.name;
        // Triggers share the bool map and start false, whatever their defaultBool says.
        if (p.type == AnimatorController::ParameterType::Float)
            _floats[p.name] = p.defaultFloat;
        else
            _bools[p.name] = p.type == AnimatorController::ParameterType::Bool && p.defaultBool;
    }
    std::string first = _controller->defaultState;
    if (first.empty() && !_controller->states.empty()) first = _controller->states.front().name;
    // With no default and no states nothing is entered, and Advance then does nothing.
    if (!first.empty()) Enter(first, 0.0f);
}

bool Animator::HasParameter(const std::string& name) const {
    return _controller && _controller->FindParameter(name);
}

void Animator::SetFloat(const std::string& name, float value) {
    // The map holds just the float parameters the controller declares, so a bool's name is refused
    // here too instead of being added.
    auto it = _floats.find(name);
    if (it == _floats.end()) return Warn("Parameter '" + name + "' does not exist.");
    it->second = value;
}
float Animator::GetFloat(const std::string& name) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? 0.0f : it->second;
}
void Animator::SetBool(const std::string& name, bool value) {
    auto it = _bools.find(name);
    if (it == _bools.end()) return Warn("Parameter '" + name + "' does not exist.");
    it->second = value;
}
bool Animator::GetBool(const std::string& name) const {
    auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}
void Animator::SetTrigger(const std::string& name) {
    SetBool(name, true);
}
void Animator::ResetTrigger(const std::string& name) {
    // An unknown name is ignored without a warning, unlike in SetTrigger.
    if (auto it = _bools.find(name); it != _bools.end()) it->second = false;
}

bool Animator::Play(const std::string& stateName, float normalizedTime) {
    if (!_controller || !_controller->FindState(stateName)) {
        Warn("State '" + stateName + "' could not be found.");
        return false;
    }
    const auto* state = _controller->FindState(stateName);
    auto clip = _controller->ClipFor(*state);
    // Turns the fraction into seconds: 0.5 of a 4 second clip enters at 2. Without a clip the
    // state starts at 0.
    Enter(stateName, normalizedTime * (clip ? clip->length() : 0.0f));
    return true;
}

// Samples straight away, so the object takes the new state's pose without waiting for the next
// Advance. _entered also keeps a later OnEnable from starting over.
void Animator::Enter(const std::string& stateName, float seconds) {
    _state = stateName;
    _time = seconds;
    _entered = true;
    Sample();
}

Animator::StateInfo Animator::GetCurrentAnimatorStateInfo() const {
    StateInfo info;
    info.name = _state;
    if (!_controller) return info;
    if (const auto* state = _controller->FindState(_state)) {
        auto clip = _controller->ClipFor(*state);
        info.length = clip ? clip->length() : 0.0f;
        // A state with no clip or a zero-length one counts as finished, so an exit time of 1 is
        // met at once. The value is not wrapped for loops: 3 seconds into a 2 second clip gives
        // 1.5.
        info.normalizedTime = info.length > 0.0f ? _time / info.length : 1.0f;
    }
    return info;
}

// Takes the first transition in list order whose source, exit time and conditions all hold. Needs
// a controller, which Advance checks before calling.
bool Animator::TryTransitions() {
    float normalized = GetCurrentAnimatorStateInfo().normalizedTime;
    for (const auto& t : _controller->transitions) {
        if (!t.from.empty() && t.from != _state) continue;
        if (t.from.empty() && t.to == _state) continue;  // any-state transitions do not restart their target
        if (t.hasExitTime && normalized < t.exitTime) continue;
        bool ok = true;
        // Conditions are joined by "and": the first that fails ends the check. A parameter that
        // was never declared reads as false or 0, so IfNot on it passes.
        for (const auto& c : t.conditions) {
            switch (c.mode) {
                case AnimatorController::ConditionMode::If:
                    ok = GetBool(c.parameter);
                    break;
                case AnimatorController::ConditionMode::IfNot:
                    ok = !GetBool(c.parameter);
                    break;
                case AnimatorController::ConditionMode::Greater:
                    ok = GetFloat(c.parameter) > c.threshold;
                    break;
                case AnimatorController::ConditionMode::Less:
                    ok = GetFloat(c.parameter) < c.threshold;
                    break;
            }
            if (!ok) break;
        }
        // A transition with neither conditions nor an exit time is skipped, as it would otherwise
        // be taken at every try.
        if (!ok || (t.conditions.empty() && !t.hasExitTime)) continue;
        // Clears the triggers before the next try, so one trigger cannot drive two transitions in
        // a row. Plain bools keep their value.
        for (const auto& c : t.conditions) {
            const auto* p = _controller->FindParameter(c.parameter);
            if (p && p->type == AnimatorController::ParameterType::Trigger) _bools[c.parameter] = false;
        }
        if (!_controller->FindState(t.to)) {
            Warn("Transition to unknown state '" + t.to + "'.");
            continue;
        }
        Enter(t.to, 0.0f);
        return true;
    }
    return false;
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to) {
    // Events in (from, to], plus one at 0 when the state has just started.
    Ref<Animator> self(this);
    // The open lower end stops double firing: with steps 0 to 0.5 and 0.5 to 1, an event at 0.5
    // fires in the first one only. A loop's new pass also begins with `from` at 0, so events at 0
    // fire again there.
    for (const auto& e : clip.events) {
        bool atStart = from == 0.0f && e.time == 0.0f;
        if (!atStart && !(e.time > from && e.time <= to)) continue;
        // The event invoked before this one may have destroyed the animator or its object.
        if (!self || !gameObject()) return;
        NamedOperations::Invoke({gameObject(), e.functionName, e.stringParameter});
    }
}

void Animator::Sample() {
    if (!_controller) return;
    const auto* state = _controller->FindState(_state);
    auto clip = state ? _controller->ClipFor(*state) : nullptr;
    if (!clip) return;
    float length = clip->length();
    // A loop wraps, so 5 seconds into a 2 second clip samples at 1; other clips hold their last
    // pose.
    float t = clip->loop && length > 0.0f ? std::fmod(_time, length) : std::min(_time, length);
    clip->SampleAnimation(*gameObject(), t);
}

void Animator::Advance(float delta) {
    if (!_controller || !_entered || !enabled()) return;
    Ref<Animator> self(this);
    // Parameters set since the last step act before time moves. Several states can be passed
    // through in one step, up to the limit.
    for (int i = 0; i < MaxTransitionsPerStep && TryTransitions(); ++i) {
    }
    // Looked up after the transitions, which may have changed _state.
    const auto* state = _controller->FindState(_state);
    if (!state) return;
    auto clip = _controller->ClipFor(*state);
    float step = delta * speed * state->speed;
    float before = _time;
    _time += step;
    // A zero or negative step still changes the clock but fires no events.
    if (clip && step > 0.0f) {
        float length = clip->length();
        if (clip->loop && length > 0.0f) {
            // Each pass over the clip fires its events once.
            float start = before;
            // Cuts the step at the clip's ends and passes clip-relative times. A 2 second clip
            // going from 1.5 to 4.5 fires (1.5, 2], then 0 to 2, then 0 to 0.5.
            while (start < _time) {
                float passStart = std::floor(start / length) * length;
                // Rounding can leave `start` at the very end of its pass: the next pass then,
                // or the loop would make no progress.
                if (passStart + length <= start) passStart += length;
                float passEnd = std::min(_time, passStart + length);
                FireEvents(*clip, start == 0.0f ? 0.0f : start - passStart, passEnd - passStart);
                if (!self) return;
                start = passEnd;
                if (passEnd >= _time) break;
            }
        } else if (before < length || (before == 0.0f && length == 0.0f)) {
            // Reached only while the clip has not ended, so its events do not fire again
            // afterwards. A zero-length clip gets one call, on the first step from 0.
            FireEvents(*clip, before, std::min(_time, length));
            if (!self) return;
        }
    }
    if (!self) return;
    // A second try lets an exit time reached in this step, or a parameter set by an event, take
    // effect in the same frame.
    for (int i = 0; i < MaxTransitionsPerStep && TryTransitions(); ++i) {
    }
    Sample();
}

void Animator::OnEnable() {
    // Enabling again after a state was entered resumes it instead of restarting.
    if (_controller && !_entered) SetController(_controller);
}

void Animator::Update() {
    Advance(updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::SetFloat(int id, float value) {
    auto found = _parameterNames.find(id);
    if (found == _parameterNames.end())
        return Warn("Parameter id " + std::to_string(id) + " does not exist.");
    // The id may belong to a bool or trigger; the name version then gives the warning.
    SetFloat(found->second, value);
}
float Animator::GetFloat(int id) const {
    auto found = _parameterNames.find(id);
    return found == _parameterNames.end() ? 0.0f : GetFloat(found->second);
}
void Animator::SetBool(int id, bool value) {
    auto found = _parameterNames.find(id);
    if (found == _parameterNames.end())
        return Warn("Parameter id " + std::to_string(id) + " does not exist.");
    SetBool(found->second, value);
}
bool Animator::GetBool(int id) const {
    auto found = _parameterNames.find(id);
    return found != _parameterNames.end() && GetBool(found->second);
}
void Animator::SetTrigger(int id) {
    SetBool(id, true);
}
void Animator::ResetTrigger(int id) {
    auto found = _parameterNames.find(id);
    if (found != _parameterNames.end()) ResetTrigger(found->second);
}

int Animator::StringToHash(const std::string& name) {
    // CRC-32 of the text: the same id for the same name in every run.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : name) {
        crc ^= c;
        // The bracket 0u - (crc & 1u) is all ones when the low bit is set and 0 otherwise, so the
        // constant is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return static_cast<int>(~crc);
}

bool Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (layer > 0) {
        Warn("Layer " + std::to_string(layer) + " does not exist.");
        return false;
    }
    if (_controller) {
        // State ids are not stored, so each call hashes the names until one matches; the first
        // match in list order wins.
        for (const auto& state : _controller->states) {
            if (StringToHash(state.name) != stateHash &&
                StringToHash("Base Layer." + state.name) != stateHash)
                continue;
            return Play(state.name, normalizedTime < 0.0f ? 0.0f : normalizedTime);
        }
    }
    Warn("State with id " + std::to_string(stateHash) + " could not be found.");
    return false;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    if (layer != 0 || !_controller || !_entered) return {};
    const auto* state = _controller->FindState(_state);
    auto clip = state ? _controller->ClipFor(*state) : nullptr;
    if (!clip) return {};
    return {AnimatorClipInfo{clip, 1.0f}};
}

void Animator::Rebind() {
    if (_controller) SetController(_controller);
}

void Animator::OnAfterDeserialize() {
    // An empty path or a failed load leaves the current controller in place.
    if (_controllerPath.empty()) return;
    if (auto controller = AnimatorContentLoader::LoadController(_controllerPath))
        SetController(std::move(controller));
}

void Animator::RegisterType(TypeRegistry& registry) {
    registry.Enum<UpdateMode>("Engine.AnimatorUpdateMode", {{"Normal", 0}, {"UnscaledTime", 1}});
    // The "controller" field holds the resource path, not the controller; OnAfterDeserialize loads
    // from it.
    auto type = registry.Class<Animator>("Engine.Animator")
                    .Component()
                    .Field("controller", &Animator::_controllerPath)
                    .Field("updateMode", &Animator::updateMode)
                    .Field("speed", &Animator::speed);
    type.AddableComponent();
}

}  // namespace Engine
