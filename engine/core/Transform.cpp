/*
 * Stores position, rotation and scale relative to the parent and works out world values on demand
 * by walking up the _parent chain; nothing is cached. The world setters convert their value into
 * the parent's space and write the local fields. Local and world setters end in Changed, which
 * tells the single registered observer. Hierarchy edits keep _parent and the parent's _children in
 * step, while objects without a parent are ordered by their scene's root list.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Engine {

namespace {
Transform::ChangeObserver g_changeObserver = nullptr;
}

Transform::Transform() = default;
Transform::~Transform() = default;

void Transform::SetChangeObserver(ChangeObserver observer) {
    g_changeObserver = observer;
}

void Transform::Changed(bool parentChanged) {
    if (g_changeObserver) g_changeObserver(*this, parentChanged);
}

void Transform::SetLocalPosition(const glm::vec3& value) {
    _localPosition = value;
    Changed(false);
}
void Transform::SetLocalRotation(const glm::quat& value) {
    // Keeps the stored quaternion at unit length, so the matrix built from it is a pure rotation.
    _localRotation = glm::normalize(value);
    Changed(false);
}
void Transform::SetLocalScale(const glm::vec3& value) {
    _localScale = value;
    Changed(false);
}

glm::mat4 Transform::localToWorldMatrix() const {
    // Applied right to left: scale, then rotation, then translation. With scale 2, no rotation and
    // position (5,0,0), the local point (1,0,0) lands on (7,0,0) in the parent's space.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1.0f), _localScale);
    return _parent ? _parent->localToWorldMatrix() * local : local;
}

glm::vec3 Transform::position() const {
    if (!_parent) return _localPosition;
    // Only the parent's matrix is needed, since an object's own rotation and scale don't move its
    // origin.
    return glm::vec3(_parent->localToWorldMatrix() * glm::vec4(_localPosition, 1.0f));
}

void Transform::SetPosition(const glm::vec3& value) {
    if (!_parent)
        _localPosition = value;
    else
        _localPosition = glm::vec3(glm::inverse(_parent->localToWorldMatrix()) * glm::vec4(value, 1.0f));
    Changed(false);
}

glm::quat Transform::rotation() const {
    return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const glm::quat& value) {
    // Solves parent * local = value for the local rotation.
    _localRotation = glm::normalize(_parent ? glm::inverse(_parent->rotation()) * value : value);
    Changed(false);
}

glm::vec3 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores the rotations between levels, so it can differ from the
    // matrix when a rotated child sits under an unevenly scaled parent.
    return _parent ? _parent->lossyScale() * _localScale : _localScale;
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(point, 1.0f));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent) t = t->_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

// A root is looked up in its scene's list of roots; a root without a scene reports 0.
int Transform::GetSiblingIndex() const {
    const auto& list = _parent ? _parent->_children : std::vector<Transform*>{};
    if (_parent) {
        auto it = std::find(list.begin(), list.end(), this);
        return static_cast<int>(it - list.begin());
    }
    Scene* scene = gameObject() ? gameObject()->scene() : nullptr;
    if (!scene) return 0;
    const auto& roots = scene->GetRootGameObjects();
    auto it = std::find(roots.begin(), roots.end(), gameObject());
    return static_cast<int>(it - roots.begin());
}

// Sends no Changed call, because reordering alters neither the local values nor the parent.
void Transform::SetSiblingIndex(int index) {
    GameObject::MarkHierarchyChanged();
    if (_parent) {
        auto& list = _parent->_children;
        // Removed first, so the index counts positions among the other siblings. Moving A to 2 in
        // [A, B, C] leaves [B, C], and inserting at 2 gives [B, C, A].
        list.erase(std::find(list.begin(), list.end(), this));
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, this);
        _parent->OnTransformChildrenChanged();
        return;
    }
    Scene* scene = gameObject() ? gameObject()->scene() : nullptr;
    if (!scene) return;
    scene->RemoveRoot(gameObject());
    scene->AddRoot(gameObject(), std::max(index, 0));
}

void Transform::SetAsLastSibling() {
    // Far beyond any real child count; the clamp in SetSiblingIndex turns it into the end of the
    // parent's list.
    SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other) return true;
    return false;
}

// Goes down one level per path part and takes the first child with that name, without
// backtracking. If two children are called "a", "a/b" searches only the first.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->_children)
            if (child->gameObject()->name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // True only for an empty path, since each matched part moves current down to a child.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    GameObject* go = gameObject();
    // IsChildOf is true for the transform itself, so parenting to itself is refused too. A cycle
    // would keep root and the world-value walks from ending.
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError("Can't make '" + go->name() + "' a child of its own descendant '" +
                        parent->gameObject()->name() + "'.");
        return;
    }
    GameObject::MarkHierarchyChanged();
    // The world values and active state must be read before the links change, while they still
    // reflect the old parent.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    bool wasActive = go->activeInHierarchy();

    Transform* oldParent = _parent;
    if (_parent) {
        auto& list = _parent->_children;
        list.erase(std::find(list.begin(), list.end(), this));
    } else if (go->scene()) {
        go->scene()->RemoveRoot(go);
    }
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
        Scene* target = parent->gameObject()->scene();
        // A child lives in its parent's scene, so the whole hierarchy moves along when the scenes
        // differ.
        if (target && go->scene() && target != go->scene()) go->scene()->MoveHierarchyTo(go, *target, false);
    } else if (go->scene()) {
        go->scene()->AddRoot(go);
    }

    if (worldPositionStays) {
        // This and SetRotation notify the observer with parentChanged false while the new parent
        // is already linked. The scale is written directly and is reported by Changed(true) below.
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1.0f);
        for (int i = 0; i < 3; ++i)
            _localScale[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
    }
    // The hooks run once the links and local values are final, so overrides see the finished
    // hierarchy.
    if (oldParent) oldParent->OnTransformChildrenChanged();
    if (parent) parent->OnTransformChildrenChanged();
    OnTransformParentChanged();
    Changed(true);

    bool nowActive = go->activeInHierarchy();
    // Reported only when the effective state flips, for example when an active object moves under
    // an inactive parent.
    if (wasActive != nowActive) go->ActivationChanged(nowActive);
}

void Transform::TakeOverFrom(Transform& old) {
    _localPosition = old._localPosition;
    _localRotation = old._localRotation;
    _localScale = old._localScale;
    _parent = old._parent;
    // Replacing the pointer in place preserves the sibling index.
    if (_parent) std::replace(_parent->_children.begin(), _parent->_children.end(), &old, this);
    _children = std::move(old._children);
    for (Transform* child : _children) child->_parent = this;
    // The old transform is left without links, so it no longer refers to the hierarchy it gave up.
    // No observer or hook is called for the exchange.
    old._children.clear();
    old._parent = nullptr;
}

}  // namespace Engine
