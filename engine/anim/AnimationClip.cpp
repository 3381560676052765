/*
 * Applies an animation clip to a tree of game objects at a given time. SampleAnimation goes
 * through the bindings in order, finds each target by its path below the root, evaluates the curve
 * and writes the value to a transform, graphic, canvas group or active flag. Clip events count
 * towards the length but are not fired here.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// A stored length of 0 or more wins. Otherwise the latest end counts: curves of 1.0 and 2.5 with
// an event at 3.0 give 3.0, and an empty clip gives 0.
float AnimationClip::length() const {
    if (_length >= 0.0f) return _length;
    float l = 0.0f;
    for (const auto& b : bindings) l = std::max(l, b.curve.Duration());
    for (const auto& e : events) l = std::max(l, e.time);
    return l;
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
    for (const auto& b : bindings) {
        Transform* t = b.path.empty() ? root.transform() : root.transform()->Find(b.path);
        if (!t) continue;  // a missing path animates nothing, as authored content may lag the code
        float v = b.curve.Evaluate(time);
        GameObject* go = t->gameObject();
        switch (b.property) {
            case Property::PositionX:
            case Property::PositionY:
            case Property::PositionZ: {
                glm::vec3 p = t->localPosition();
                // The distance from PositionX picks the component: PositionY gives 1, which is y.
                // This needs X, Y and Z to be consecutive in the enum, as do the scale and colour
                // cases.
                p[static_cast<int>(b.property) - static_cast<int>(Property::PositionX)] = v;
                t->SetLocalPosition(p);
                break;
            }
            case Property::ScaleX:
            case Property::ScaleY:
            case Property::ScaleZ: {
                glm::vec3 s = t->localScale();
                s[static_cast<int>(b.property) - static_cast<int>(Property::ScaleX)] = v;
                t->SetLocalScale(s);
                break;
            }
            case Property::RotationZ:
                t->SetLocalRotation(glm::angleAxis(glm::radians(v), glm::vec3(0.0f, 0.0f, 1.0f)));
                break;
            case Property::RotationX:
            case Property::RotationY: {
                // The rotation is split into angles in degrees so that one axis can be replaced,
                // then converted back to radians for the quaternion.
                glm::vec3 euler = glm::degrees(glm::eulerAngles(t->localRotation()));
                euler[b.property == Property::RotationX ? 0 : 1] = v;
                t->SetLocalRotation(glm::quat(glm::radians(euler)));
                break;
            }
            case Property::AnchoredX:
            case Property::AnchoredY:
                // A target without a RectTransform is left alone, as are those lacking a Graphic
                // or CanvasGroup below.
                if (auto* rt = dynamic_cast<RectTransform*>(t)) {
                    glm::vec2 ap = rt->anchoredPosition();
                    ap[b.property == Property::AnchoredX ? 0 : 1] = v;
                    rt->SetAnchoredPosition(ap);
                }
                break;
            case Property::ColorR:
            case Property::ColorG:
            case Property::ColorB:
            case Property::ColorA:
                if (auto* g = go->GetComponent<Graphic>())
                    g->color[static_cast<int>(b.property) - static_cast<int>(Property::ColorR)] = v;
                break;
            case Property::GroupAlpha:
                if (auto* cg = go->GetComponent<CanvasGroup>()) cg->alpha = v;
                break;
            case Property::Active:
                // A value above 0.5 means active, so exactly 0.5 switches off. The root is
                // skipped, so a clip cannot deactivate the object it is played on.
                if (go != &root) go->SetActive(v > 0.5f);
                break;
        }
    }
}

}  // namespace Engine
