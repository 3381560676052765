#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

// Position, rotation and scale of a GameObject, and its place in the hierarchy.
// Every GameObject has exactly one. A subclass (the interface's rect transform)
// takes the place of the plain one through GameObject::Create<TTransform> or
// AddComponent<TTransform>, keeping the local values, parent, children and sibling index.
class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    glm::vec3 localPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& value);
    glm::quat localRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& value);
    glm::vec3 localScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& value);

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& value);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& value);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;  // +Z
    glm::vec3 right() const;    // +X
    glm::vec3 up() const;       // +Y
    glm::mat4 localToWorldMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;

    Transform* parent() const { return _parent; }
    Transform* root() const;
    // worldPositionStays keeps the world position/rotation/scale; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;  // null when out of range
    const std::vector<Transform*>& children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;  // true for itself too
    // Direct child by name, or a path "a/b/c" below this transform; null when absent.
    Transform* Find(std::string_view path) const;

    // One observer of moved transforms (the physics world keeps its shapes current with it):
    // called after a change of the local values (parentChanged false) or of the parent (true).
    using ChangeObserver = void (*)(Transform& changed, bool parentChanged);
    static void SetChangeObserver(ChangeObserver observer);

protected:
    // Called after the parent has changed (subclasses recompute layout).
    virtual void OnTransformParentChanged() {}
    // Called after the children list changed (added, removed, reordered).
    virtual void OnTransformChildrenChanged() {}

private:
    friend class GameObject;
    friend class Scene;

    void TakeOverFrom(Transform& old);
    void Changed(bool parentChanged);

    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
};

}  // namespace Engine
