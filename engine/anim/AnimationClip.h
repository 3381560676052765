#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace Engine {

class GameObject;

// A keyed animation: curves on properties of objects below the animated one (by path, "" for
// itself) and events at clip times that call named operations on the animated object.
class AnimationClip {
public:
    enum class Property {
        PositionX,
        PositionY,
        PositionZ,  // local position
        ScaleX,
        ScaleY,
        ScaleZ,     // local scale
        RotationZ,  // degrees about the view axis
        AnchoredX,
        AnchoredY,  // rect transform's anchored position
        ColorR,
        ColorG,
        ColorB,
        ColorA,      // the object's graphic
        GroupAlpha,  // the object's canvas group
        Active,      // the object's active flag (above 0.5 is on)
        RotationX,
        RotationY,  // local Euler angles in degrees (with RotationZ: 3D turns)
    };
    struct Binding {
        std::string path;
        Property property = Property::PositionX;
        AnimationCurve curve;
    };
    struct Event {
        float time = 0.0f;
        std::string functionName;
        std::string stringParameter;
    };

    std::string name;
    bool loop = false;
    std::vector<Binding> bindings;
    std::vector<Event> events;

    // The set length, else the last key or event.
    float length() const;
    void SetLength(float seconds) { _length = seconds; }

    // Writes every curve's value at `time` (seconds into the clip) onto `root` and its children.
    void SampleAnimation(GameObject& root, float time) const;

private:
    float _length = -1.0f;
};

}  // namespace Engine
