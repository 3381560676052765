#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

class AnimationClip;
class AnimatorController;
class TypeRegistry;

// One clip that plays on a layer, with its weight.
struct AnimatorClipInfo {
    std::shared_ptr<AnimationClip> clip;
    float weight = 1.0f;
};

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
    // The same by parameter id (StringToHash of the name), for callers that compute ids once.
    void SetFloat(int id, float value);
    float GetFloat(int id) const;
    void SetBool(int id, bool value);
    bool GetBool(int id) const;
    void SetTrigger(int id);
    void ResetTrigger(int id);

    // Jumps to a state at a normalised time (0: its start); false for an unknown state.
    bool Play(const std::string& stateName, float normalizedTime = 0.0f);
    StateInfo GetCurrentAnimatorStateInfo() const;
    // Advances by `deltaSeconds` (before speed); the frame loop calls it with its delta.
    // A disabled animator does not advance.
    void Advance(float deltaSeconds);

    // The id of a state or parameter name (stable across runs). A state is found by the id of
    // its name or of "Base Layer." + its name.
    static int StringToHash(const std::string& name);
    // Plays the state of that id on layer 0 (-1: whichever holds it) from `normalizedTime`
    // (negative: from the start); false (warning) for an unknown id or another layer.
    bool Play(int stateHash, int layer = -1, float normalizedTime = -1.0f);
    // The clips playing on `layer`: the current state's one, none when it has no clip.
    // The animator has one layer, 0; others list nothing.
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
    // Back to the controller's default state and parameter values, as at first enable.
    void Rebind();

    // The controller named in content by resource path.
    void OnAfterDeserialize();
    static void RegisterType(TypeRegistry& registry);

    void OnEnable() override;
    void Update() override;

private:
    void Enter(const std::string& stateName, float seconds);
    bool TryTransitions();
    void FireEvents(const AnimationClip& clip, float from, float to);
    void Sample();
    void Warn(const std::string& what) const;

    std::shared_ptr<AnimatorController> _controller;
    std::string _controllerPath;                 // as content names it
    std::map<int, std::string> _parameterNames;  // by id
    std::map<std::string, float> _floats;
    std::map<std::string, bool> _bools;  // bools and triggers
    std::string _state;
    float _time = 0.0f;  // seconds into the current state
    bool _entered = false;
};

}  // namespace Engine
