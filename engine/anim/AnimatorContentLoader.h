#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/reflection/OrderedJson.h"

namespace Engine {

class AnimationClip;
class AnimatorController;

// Animator controllers and their clips from content JSON:
//   {"name", "parameters": [{"name", "type": "Float"|"Bool"|"Trigger", "default"}],
//    "clips": [{"name", "length", "loop", "bindings": [{"path", "property", "keys": [[t, v], ...]}],
//               "events": [{"time", "function", "parameter"}]}],
//    "states": [{"name", "clip", "speed"}], "defaultState",
//    "transitions": [{"from", "to", "conditions": [{"mode": "If"|"IfNot"|"Greater"|"Less", "parameter",
//                     "threshold"}], "hasExitTime", "exitTime"}]}
// Property names are AnimationClip::Property's ("GroupAlpha", "AnchoredY", ...). An entry that
// cannot be read is left out with an error line naming the source and the entry; the rest loads.
class AnimatorContentLoader {
public:
    // Through Resources: null, with an error line, when the file is missing or broken.
    static std::shared_ptr<AnimatorController> LoadController(std::string_view resourcePath);
    static std::shared_ptr<AnimatorController> ControllerFromJson(const OrderedJson& json,
                                                                  const std::string& source);
    static std::shared_ptr<AnimationClip> ClipFromJson(const OrderedJson& json, const std::string& source);
};

}  // namespace Engine
