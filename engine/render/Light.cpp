#include "engine/render/Light.h"

#include <algorithm>

namespace Engine {

namespace {
std::vector<Light*>& List() {
    static std::vector<Light*> list;
    return list;
}
}  // namespace

const std::vector<Light*>& Light::Enabled() {
    return List();
}

void Light::OnEnable() {
    List().push_back(this);
}

void Light::OnDisable() {
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace Engine
