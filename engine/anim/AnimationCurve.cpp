/*
 * Keeps keys ordered by time and interpolates linearly between them; the constructor and AddKey
 * both keep the order that Evaluate's binary search relies on.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::AddKey(float time, float value) {
    // A key whose time equals existing ones goes in after them.
    auto it = std::upper_bound(_keys.begin(), _keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    _keys.insert(it, {time, value});
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    auto hi = std::upper_bound(_keys.begin(), _keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    // The range checks above leave a key on each side of `time`. Keys {0, 10} and {2, 20} at 0.5
    // give f = 0.25 and the value 12.5.
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    float f = span > 0.0f ? (time - lo->time) / span : 1.0f;
    return lo->value + (hi->value - lo->value) * f;
}

}  // namespace Engine
