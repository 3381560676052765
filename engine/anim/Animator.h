#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace Engine {

class AnimationClip;
class AnimatorController;

// Plays a controller's states on its object: samples the current state's clip each frame,
// fires the clip's events as its time passes them (each once per pass, loops included), and
// takes transitions when their conditions hold. Normal mode follows scaled time; UnscaledTime
// mode follows real frame time, so menus animate while the game's time is stopped.
class Animator : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };
    struct StateInfo {
        std::string name;
        float length = 0.0f;          // of the state's clip, in seconds
        float normalizedTime = 0.0f;  // 1 at the end of the first pass
        bool IsName(const std::string& n) const { return name == n; }
    };

    UpdateMode updateMode = UpdateMode::Normal;
    float speed = 1.0f;

    void SetController(std::shared_ptr<AnimatorController> controller);
    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return _controller; }

    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasParameter(const std::string& name) const;

    // Jumps to a state at a normalised time (0: its start); false for an unknown state.
    bool Play(const std::string& stateName, float normalizedTime = 0.0f);
    StateInfo GetCurrentAnimatorStateInfo() const;
    // Advances by `deltaSeconds` (before speed); the frame loop calls it with its delta.
    void Advance(float deltaSeconds);

    void OnEnable() override;
    void Update() override;

private:
    void Enter(const std::string& stateName, float seconds);
    bool TryTransitions();
    void FireEvents(const AnimationClip& clip, float from, float to);
    void Sample();
    void Warn(const std::string& what) const;

    std::shared_ptr<AnimatorController> _controller;
    std::map<std::string, float> _floats;
    std::map<std::string, bool> _bools;  // bools and triggers
    std::string _state;
    float _time = 0.0f;  // seconds into the current state
    bool _entered = false;
};

}  // namespace Engine
