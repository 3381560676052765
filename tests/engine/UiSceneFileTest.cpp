/*
 * Checks that a screen described in JSON becomes a working object tree, with fields, references
 * between objects and button calls in place. The text is parsed into a template, which is
 * instantiated through the fixture's registry; the tests then read the components or press a
 * button. Button calls look up their operation by name among registered methods, so a method has
 * to be registered before it can be run from content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/SceneContentFixture.h"

using namespace Engine;

namespace {

// A screen component whose operations are registered methods, as a system's pages are.
class Opener : public Component {
public:
    std::vector<std::string> opened;
    void Open() { opened.push_back("open"); }
    void OpenPage(const std::string& page) { opened.push_back(page); }
    // Left out of the registration in SetUp, so a button call that names it has to fail even
    // though the method exists.
    void Hidden() { opened.push_back("hidden"); }
};

// The interface's components as content names them, with persistent calls resolved through
// the shared registry's methods.
class UiSceneFileTest : public SceneContentFixture {
protected:
    void SetUp() override {
        SceneContentFixture::SetUp();
        // The fixture's registry creates the component from content, while a button call finds its
        // method through the shared one, so both need the type.
        for (TypeRegistry* types : {&registry, &TypeRegistry::Main()}) {
            // SetUp runs for each test but the shared registry stays, so a type that an earlier
            // test registered must not be registered again.
            if (types->Find("Tests.Opener")) continue;
            types->Class<Opener>("Tests.Opener")
                .AddableComponent()
                .Method("Open", &Opener::Open)
                .Method("OpenPage", &Opener::OpenPage);
        }
    }

    // Returns null when no template can be made from the JSON, so callers assert on the result
    // before they use it. The new tree has no parent.
    GameObject* Build(const std::string& json) {
        auto original = Template::FromJson("Screen", OrderedJson::parse(json), "Screen.json");
        return original ? Instantiate(*original, nullptr, registry) : nullptr;
    }
    // The path is relative to `root`, and a path that leads nowhere gives null. Most checks below
    // use the result directly, so the names must match the JSON.
    static GameObject* Find(GameObject* root, const char* path) {
        Transform* found = root->transform()->Find(path);
        return found ? found->gameObject() : nullptr;
    }
};

}  // namespace

// References use an object's "id", while the lookups below use its "name": the toggle points to
// "group" and is found as "Check". The "type" inside the image's fields is a field of the image,
// apart from the component's own "type", and enum values are written by name.
TEST_F(UiSceneFileTest, InterfaceComponentsTakeTheirFieldsFromContent) {
    GameObject* root = Build(R"({"objects": [{"id": "root", "name": "Screen",
        "rectTransform": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}, "sizeDelta": {"x": 0, "y": 0}},
        "components": [{"type": "Engine.Canvas", "fields": {"sortingOrder": 7}},
                       {"type": "Engine.VerticalLayoutGroup",
                        "fields": {"spacing": 4, "childForceExpandHeight": false, "padding": {"left": 3, "top": 2}}}],
        "children": [
          {"name": "Face", "rectTransform": {"offsetMin": {"x": 10, "y": 20}, "offsetMax": {"x": -30, "y": -40},
                                             "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}},
           "components": [{"type": "Engine.Image", "fields": {"color": {"x": 0.5, "y": 0.25, "z": 1, "w": 0.75},
                                                              "raycastTarget": false, "type": "Filled", "fillAmount": 0.5}}]},
          {"id": "label", "name": "Label", "rectTransform": {},
           "components": [{"type": "Engine.Text", "fields": {"text": "<b>Hi</b>", "fontSize": 30, "alignment": "MiddleCenter",
                                                             "supportRichText": true}}]},
          {"id": "group", "name": "Group", "rectTransform": {}, "components": [{"type": "Engine.ToggleGroup"}]},
          {"name": "Check", "rectTransform": {},
           "components": [{"type": "Engine.Toggle", "fields": {"isOn": true, "group": {"ref": "group"}}}]},
          {"name": "Scroll", "rectTransform": {},
           "components": [{"type": "Engine.ScrollRect",
                           "fields": {"content": {"ref": "label"}, "horizontal": false, "movementType": "Clamped"}}]}]}]})");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<Canvas>()->sortingOrder, 7);
    auto* group = root->GetComponent<VerticalLayoutGroup>();
    EXPECT_EQ(group->spacing, 4.0f);
    EXPECT_FALSE(group->childForceExpandHeight);
    EXPECT_EQ(group->padding.left, 3);
    EXPECT_EQ(group->padding.top, 2);

    // Offsets come after the anchors, whatever the file's order.
    auto* face = dynamic_cast<RectTransform*>(Find(root, "Face")->transform());
    ASSERT_NE(face, nullptr);
    // Both anchors stretch over the parent, so the offsets are insets from its bottom-left and
    // top-right corners. They make the rectangle 10 + 30 = 40 narrower and 20 + 40 = 60 lower than
    // the parent, whatever the parent's size.
    EXPECT_EQ(face->offsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(face->offsetMax(), glm::vec2(-30, -40));
    auto* image = Find(root, "Face")->GetComponent<Image>();
    // The JSON's x, y, z and w fill the colour's four parts in that order. These fractions are
    // exact in binary, so comparing with EXPECT_EQ holds.
    EXPECT_EQ(image->color, Color(0.5f, 0.25f, 1.0f, 0.75f));
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_EQ(image->type, Image::Type::Filled);
    EXPECT_EQ(image->fillAmount, 0.5f);

    auto* text = Find(root, "Label")->GetComponent<Text>();
    // The text keeps its markup as written, and the visible text is what remains once the tags are
    // read as rich text.
    EXPECT_EQ(text->text(), "<b>Hi</b>");
    EXPECT_EQ(text->visibleText(), "Hi");
    EXPECT_EQ(text->fontSize(), 30.0f);
    EXPECT_EQ(text->alignment(), TextAnchor::MiddleCenter);

    auto* toggle = Find(root, "Check")->GetComponent<Toggle>();
    EXPECT_TRUE(toggle->isOn());
    // A fatal check, because the next line goes through the group pointer. Membership is tested
    // from the group's side as well, since the link has to work in both directions.
    ASSERT_EQ(toggle->group(), Find(root, "Group")->GetComponent<ToggleGroup>());
    EXPECT_TRUE(toggle->group()->Contains(toggle));
    // A reference to an object where a rect transform is wanted takes the object's transform.
    EXPECT_EQ(Find(root, "Scroll")->GetComponent<ScrollRect>()->content.Get(),
              Find(root, "Label")->transform());
}

TEST_F(UiSceneFileTest, ButtonCallsRunRegisteredMethodsOfTheirTarget) {
    GameObject* root = Build(R"({"objects": [{"id": "root", "name": "Screen", "rectTransform": {},
        "components": [{"type": "Tests.Opener"},
                       {"type": "Engine.Button", "fields": {"onClick": [
                           {"target": {"ref": "root"}, "operation": "Open"},
                           {"target": {"ref": "root"}, "operation": "OpenPage", "argument": "partners"},
                           {"target": {"ref": "root"}, "operation": "Hidden"}]}}]}]})");
    ASSERT_NE(root, nullptr);
    auto* button = root->GetComponent<Button>();
    // Loading keeps the entry for the unregistered method; the name is looked up when the button
    // is pressed.
    ASSERT_EQ(button->onClick.persistentCalls.size(), 3u);
    // Started after the build, so the exact list of warnings below holds just what the press
    // causes.
    LogCapture log;
    // Press runs the click calls directly, so the test needs no pointer input and no frame.
    button->Press();
    // "Open" takes no argument and its entry gives none, while "OpenPage" receives "partners". The
    // extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(root->GetComponent<Opener>()->opened, (std::vector<std::string>{"open", "partners"}));
    // A method the registry does not know is not run.
    EXPECT_EQ(log.Messages(LogType::Warning),
              (std::vector<std::string>{"[UI] No operation \"Hidden\" on \"Screen\""}));
}
