/*
 * Finds states and parameters by a linear search, so the first of two equal names wins; the
 * returned pointers lead into the vectors and must not be kept while those change.
 */
#include "engine/anim/AnimatorController.h"

namespace Engine {

const AnimatorController::State* AnimatorController::FindState(const std::string& stateName) const {
    for (const auto& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

const AnimatorController::Parameter* AnimatorController::FindParameter(
    const std::string& parameterName) const {
    for (const auto& p : parameters)
        if (p.name == parameterName) return &p;
    return nullptr;
}

}  // namespace Engine
