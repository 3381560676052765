#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace Engine {

namespace {
std::vector<MeshRenderer*>& List() {
    static std::vector<MeshRenderer*> list;
    return list;
}
}  // namespace

std::shared_ptr<Material> MeshRenderer::material() {
    return _material.Instance();
}

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() {
    return List();
}

void MeshRenderer::OnEnable() {
    List().push_back(this);
}

void MeshRenderer::OnDisable() {
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace Engine
