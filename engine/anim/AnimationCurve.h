#pragma once
#include <vector>

namespace Engine {

// Keyed values over time, straight lines between keys, held flat before the first and after
// the last.
class AnimationCurve {
public:
    struct Keyframe {
        float time = 0.0f;
        float value = 0.0f;
    };

    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1) {
        return AnimationCurve({{t0, v0}, {t1, v1}});
    }
    static AnimationCurve Constant(float t0, float t1, float v) { return Linear(t0, v, t1, v); }

    float Evaluate(float time) const;
    void AddKey(float time, float value);
    const std::vector<Keyframe>& keys() const { return _keys; }
    float Duration() const { return _keys.empty() ? 0.0f : _keys.back().time; }

private:
    std::vector<Keyframe> _keys;  // sorted by time
};

}  // namespace Engine
