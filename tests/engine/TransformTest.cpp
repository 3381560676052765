/*
 * Checks how transforms form a hierarchy and how object lookups follow it. The tests build small
 * trees of game objects through SetParent, then read the results back as world values, sibling
 * order, paths or lists of components. One test swaps a plain transform for a subclass on a live
 * object, which must leave the links to its parent and children intact.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/EngineFixture.h"

using namespace Engine;

class Transforms : public EngineFixture {};

namespace {
// Compares with a tolerance of 1e-4 per axis, since float rotation leaves small rounding errors.
void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

// Stands for the interface's rect transform.
struct PanelTransform : Transform {
    float width = 100;
};
}  // namespace

TEST_F(Transforms, WorldValuesComposeThroughParents) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    parent->transform()->SetLocalScale({2, 2, 2});
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({1, 0, 0});
    // Scale applies first, then rotation, then the parent's position: (1,0,0) doubles to (2,0,0),
    // a quarter turn about Y makes it (0,0,-2), and adding (10,0,0) gives (10,0,-2).
    ExpectNear(child->transform()->position(), {10, 0, -2});
    ExpectNear(child->transform()->forward(), parent->transform()->forward());

    // Passing true keeps the world pose, so the local values must take over what the parent
    // supplied, including its scale of 2.
    child->transform()->SetParent(nullptr, true);
    ExpectNear(child->transform()->position(), {10, 0, -2});
    ExpectNear(child->transform()->lossyScale(), {2, 2, 2});
}

TEST_F(Transforms, SiblingOrderAndFind) {
    GameObject* root = GameObject::Create("root");
    std::vector<GameObject*> kids;
    for (const char* n : {"a", "b", "c"}) {
        kids.push_back(GameObject::Create(n));
        kids.back()->transform()->SetParent(root->transform());
    }
    // The order becomes c, a, b, which moves a from index 0 to 1.
    kids[2]->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0)->gameObject()->name(), "c");
    EXPECT_EQ(kids[0]->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(root->transform()->GetChild(3), nullptr);
    GameObject* deep = GameObject::Create("deep");
    deep->transform()->SetParent(kids[1]->transform());
    EXPECT_EQ(root->transform()->Find("b/deep"), deep->transform());
    EXPECT_EQ(root->transform()->Find("b/none"), nullptr);

    root->transform()->SetParent(deep->transform());  // would make a cycle
    EXPECT_EQ(root->transform()->parent(), nullptr);
    // The refused SetParent leaves root as the only object without a parent.
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 1);
}

TEST_F(Transforms, ASubclassTakesThePlaceOfThePlainTransform) {
    GameObject* parent = GameObject::Create("p");
    GameObject* go = GameObject::Create("panel");
    GameObject* child = GameObject::Create("label");
    go->transform()->SetParent(parent->transform());
    child->transform()->SetParent(go->transform());
    go->transform()->SetLocalPosition({3, 4, 5});
    Ref<Transform> old = go->transform();

    // Adding the subclass replaces the existing transform. Local position, parent, place among the
    // siblings and children must all move to the new one.
    auto* panel = go->AddComponent<PanelTransform>();
    EXPECT_EQ(go->transform(), panel);
    EXPECT_FALSE(old) << "the old transform is gone";
    ExpectNear(panel->localPosition(), {3, 4, 5});
    EXPECT_EQ(panel->parent(), parent->transform());
    EXPECT_EQ(parent->transform()->GetChild(0), panel);
    EXPECT_EQ(child->transform()->parent(), panel);
    EXPECT_EQ(go->GetComponent<PanelTransform>(), panel);

    GameObject* made = GameObject::CreateWith<PanelTransform>("made");
    EXPECT_NE(dynamic_cast<PanelTransform*>(made->transform()), nullptr);
}

TEST_F(Transforms, LookupsWalkTheHierarchyDepthFirst) {
    struct Tag : Component {
        std::string id;
    };
    auto make = [](const char* name, GameObject* parent) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform());
        go->AddComponent<Tag>()->id = name;
        return go;
    };
    GameObject* a = make("a", nullptr);
    GameObject* a1 = make("a1", a);
    make("a1x", a1);
    GameObject* a2 = make("a2", a);
    make("b", nullptr);
    // Only a2 itself is switched off; the lookups below skip it unless they are passed true.
    a2->SetActive(false);
    auto ids = [](const std::vector<Tag*>& tags) {
        std::vector<std::string> out;
        for (auto* t : tags) out.push_back(t->id);
        return out;
    };
    EXPECT_EQ(ids(FindObjectsOfType<Tag>()), (std::vector<std::string>{"a", "a1", "a1x", "b"}));
    EXPECT_EQ(ids(FindObjectsOfType<Tag>(true)), (std::vector<std::string>{"a", "a1", "a1x", "a2", "b"}));
    EXPECT_EQ(ids(a->GetComponentsInChildren<Tag>()), (std::vector<std::string>{"a", "a1", "a1x"}));
    // The upward search starts at the object itself, so a1x finds its own tag before that of a1.
    EXPECT_EQ(a1->transform()->GetChild(0)->GetComponentInParent<Tag>()->id, "a1x");
    EXPECT_EQ(a2->GetComponentInChildren<Tag>(), nullptr) << "inactive, not included";
    EXPECT_EQ(a2->GetComponentInChildren<Tag>(true)->id, "a2");
}
