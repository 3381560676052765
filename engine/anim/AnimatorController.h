#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AnimationClip;

// The state machine an animator runs: parameters, states with their clips, and transitions
// taken when their conditions hold (and, with an exit time, once the state has played that
// far). Transitions switch at once; a trigger is consumed by the transition that used it.
class AnimatorController {
public:
    enum class ParameterType { Float, Bool, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Float;
        float defaultFloat = 0.0f;
        bool defaultBool = false;
    };
    enum class ConditionMode { If, IfNot, Greater, Less };
    struct Condition {
        ConditionMode mode = ConditionMode::If;
        std::string parameter;
        float threshold = 0.0f;
    };
    struct Transition {
        std::string from;  // empty: from any state
        std::string to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;  // normalised time of the source state
    };
    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip;  // may be empty: a state of zero length
        float speed = 1.0f;
    };

    std::string name;
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::string defaultState;  // empty: the first state

    const State* FindState(const std::string& stateName) const;
    const Parameter* FindParameter(const std::string& parameterName) const;
    // The clip that plays for a state (an override controller replaces clips).
    virtual std::shared_ptr<AnimationClip> ClipFor(const State& state) const { return state.clip; }
    virtual ~AnimatorController() = default;
};

}  // namespace Engine
