/*
 * Checks what a runner wears after EquipSkin: the model, its material slots, the tag and the trail
 * on the hands. A skin template, loaded from content or parsed from JSON, becomes a model under
 * the runner's visual, and the SkinReferences on that model lead to its hands and body renderer.
 * The last two tests leave the runner out and work on SkinReferences of a model they instantiate
 * themselves. Replaced objects are gone only after a frame, so Step() comes before children are
 * counted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "game/skins/SkinReferences.h"
#include "tests/game/RunnerFixture.h"

using Tests::RunnerProbe;

namespace {

// Turns material slots into names in slot order, with "null" for an empty slot, so one comparison
// covers count, order and content.
std::vector<std::string> Names(const std::vector<std::shared_ptr<Engine::Material>>& materials) {
    std::vector<std::string> names;
    for (const auto& m : materials) names.push_back(m ? m->Name : "null");
    return names;
}

class Skins : public Tests::RunnerWorld {
protected:
    void SetUp() override {
        RunnerWorld::SetUp();
        // One white pixel is enough, since the tests compare which texture a material holds and
        // not what it shows.
        const uint8_t white[4] = {255, 255, 255, 255};
        tag.name = "Tag";
        tag.texture = Engine::Texture::FromPixels(1, 1, white);
        // These two are shared between runners. Their plain names, without " (Instance)", show
        // when a slot holds the shared material itself and not a copy.
        mat1 = std::make_shared<Engine::Material>(Engine::MaterialShader::Lit, "Team1");
        mat2 = std::make_shared<Engine::Material>(Engine::MaterialShader::Lit, "Team2");
    }
    // Uses EXPECT because a function with a return value cannot use ASSERT. Callers dereference
    // the result, so a wrong name is reported here first.
    static std::shared_ptr<const Engine::Template> Load(const std::string& name) {
        auto loaded = Engine::Template::Load(name);
        EXPECT_NE(loaded, nullptr) << name;
        return loaded;
    }
    // Lists all children of the runner's visual, including a replaced model that is still waiting
    // for the end of the frame.
    static std::vector<Engine::GameObject*> Models(RunnerProbe* runner) {
        std::vector<Engine::GameObject*> models;
        for (Engine::Transform* child : runner->_playerVisual->children())
            models.push_back(child->gameObject());
        return models;
    }
    // Needs a skin with SkinReferences already equipped, as the result is used without a null
    // check.
    static Engine::SkinnedMeshRenderer* Body(RunnerProbe* runner) {
        return runner->GetSkinReferences()->GetSkinnedMeshRenderer();
    }

    Engine::Sprite tag;
    std::shared_ptr<Engine::Material> mat1, mat2;
};

// The player's runner keeps the skin's colours and wears the trail on both hands; an opponent
// (no trail) wears the two shared colours. Either way the tag goes to the last slot.
TEST_F(Skins, EquipSkinSwapsColoursOnlyWithoutATrail) {
    auto skin = Load("Skins/SkinA");
    auto trail = Load("Trails/Sparkle");
    struct Case {
        const char* name;
        bool withTrail;
        std::vector<std::string> materials;
    };
    // The player's three slots are all instances. The opponent's first two are the shared team
    // materials, and only the tag slot is an instance.
    for (const Case& c : {Case{"player", true, {"BC1 (Instance)", "BC2 (Instance)", "Tag (Instance)"}},
                          Case{"opponent", false, {"Team1", "Team2", "Tag (Instance)"}}}) {
        SCOPED_TRACE(c.name);
        RunnerProbe* runner = Runner({0.0f, 0.6f, 0.0f}, c.name);
        // The trail decides the case: a null trail means an opponent, whose colour slots are
        // swapped for mat1 and mat2.
        runner->EquipSkin(*skin, c.withTrail ? trail.get() : nullptr, tag, mat1, mat2);
        ASSERT_NE(runner->GetSkinReferences(), nullptr);
        const auto materials = Body(runner)->currentMaterials();
        EXPECT_EQ(Names(materials), c.materials);
        EXPECT_EQ(materials.back()->MainTexture(), tag.texture);
        // Each model brings its own Animator, so the runner's reference has to follow the new
        // skin.
        EXPECT_EQ(runner->_animator.Get(), runner->GetCurrentSkin()->GetComponent<Engine::Animator>());
        auto* left = runner->GetSkinReferences()->GetLeftHandTransform();
        auto* right = runner->GetSkinReferences()->GetRightHandTransform();
        ASSERT_TRUE(left && right);
        // One bracelet hangs on each hand with a trail, and none without.
        EXPECT_EQ(left->childCount(), c.withTrail ? 1 : 0);
        EXPECT_EQ(right->childCount(), c.withTrail ? 1 : 0);
        if (c.withTrail) {
            EXPECT_EQ(left->GetChild(0)->gameObject()->name(), "Sparkle");
        } else {
            EXPECT_EQ(mat1->MainTexture(), nullptr);  // the shared colours stay clean
        }
    }
}

TEST_F(Skins, EquipSkinTwiceLeavesOneModel) {
    RunnerProbe* runner = Runner({0.0f, 0.6f, 0.0f});
    runner->EquipSkin(*Load("Skins/SkinA"), nullptr, tag, mat1, mat2);
    // Remembered so the check below can look at the old model. It may be read there because
    // destruction waits for the end of the frame.
    Engine::GameObject* first = runner->GetCurrentSkin();
    // The temporary shared pointer lives until the end of this statement, so the template stays
    // valid throughout the call.
    runner->EquipSkin(*Load("Skins/SkinB"), nullptr, tag, mat1, mat2);
    EXPECT_FALSE(first->activeSelf());  // out of sight at once
    Step();
    const auto models = Models(runner);
    ASSERT_EQ(models.size(), 1u);
    EXPECT_EQ(models.front()->name(), "SkinB");
    EXPECT_EQ(runner->GetCurrentSkin(), models.front());
}

// A skin whose last slot is a colour slot puts the tag onto the shared colour material.
TEST_F(Skins, TagGoesToTheLastSlotAfterTheSwap) {
    // The body lists BC2 before BC1. The swap goes by the material in a slot and not by its
    // position, so [BC2, BC1] becomes [Team2, Team1], and the last slot, where the tag goes, is
    // now Team1.
    auto skin = Engine::Template::FromJson("Skins/Reversed", Engine::OrderedJson::parse(R"({"objects": [{
        "name": "Reversed", "components": [{"type": "SkinReferences", "fields": {"_skinnedMeshRenderer": {"ref": "body"}}}],
        "children": [{"id": "body", "name": "Body", "components": [{"type": "Engine.SkinnedMeshRenderer",
            "fields": {"materials": [{"asset": "Materials/BC2"}, {"asset": "Materials/BC1"}]}}]}]}]})"),
                                           "test");
    ASSERT_NE(skin, nullptr);
    RunnerProbe* runner = Runner({0.0f, 0.6f, 0.0f});
    runner->EquipSkin(*skin, nullptr, tag, mat1, mat2);
    // No name ends in " (Instance)": the tag was written to the shared material itself, so mat1
    // carries its texture afterwards.
    EXPECT_EQ(Names(Body(runner)->currentMaterials()), (std::vector<std::string>{"Team2", "Team1"}));
    EXPECT_EQ(mat1->MainTexture(), tag.texture);
}

// Without attachment points or a body the model is still worn; trail and tag are skipped.
TEST_F(Skins, ASkinWithoutReferencesIsStillWorn) {
    struct Case {
        const char* name;
        const char* json;
        const char* line;
    };
    // The first skin has no SkinReferences at all. The second has the component, but its model
    // holds no renderer that could fill the missing body.
    const Case cases[] = {
        {"no SkinReferences",
         R"({"objects": [{"name": "Bare", "components": [{"type": "Engine.Animator"}]}]})",
         "error: [PlayerBehaviour] The skin 'Skins/Bare' has no SkinReferences: no trail, tag or colours."},
        {"no body renderer",
         R"({"objects": [{"name": "Bare", "components": [{"type": "Engine.Animator"}, {"type": "SkinReferences"}]}]})",
         "error: [PlayerBehaviour] The skin 'Skins/Bare' has no body renderer: no trail, tag or colours."},
    };
    auto trail = Load("Trails/Sparkle");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto skin = Engine::Template::FromJson("Skins/Bare", Engine::OrderedJson::parse(c.json), "test");
        ASSERT_NE(skin, nullptr);
        RunnerProbe* runner = Runner({0.0f, 0.6f, 0.0f});
        log.Take();
        runner->EquipSkin(*skin, trail.get(), tag, mat1, mat2);
        ASSERT_NE(runner->GetCurrentSkin(), nullptr);
        EXPECT_EQ(runner->GetCurrentSkin()->name(), "Bare");
        EXPECT_NE(runner->_animator.Get(), nullptr);
        // Exactly one line is expected, although trail, tag and colours are all skipped.
        EXPECT_EQ(log.Take(), std::vector<std::string>{c.line});
        runner->Play();  // no trail effect to light: nothing happens
    }
}

TEST_F(Skins, SkinReferencesBraceletsHiddenPartsAndTrailEffect) {
    auto trail = Load("Trails/Sparkle");
    Engine::GameObject* model = Engine::Instantiate(*Load("Skins/SkinA"));
    ASSERT_NE(model, nullptr);
    auto* refs = model->GetComponent<Game::SkinReferences>();
    ASSERT_NE(refs, nullptr);

    refs->EquipTrail(trail.get());
    // Equipping the same trail twice must replace the bracelets, not add to them: one child per
    // hand after the frame.
    refs->EquipTrail(trail.get());
    Step();
    EXPECT_EQ(refs->GetLeftHandTransform()->childCount(), 1);
    EXPECT_EQ(refs->GetRightHandTransform()->childCount(), 1);
    EXPECT_EQ(refs->GetCurrentLeftBracelet()->transform()->parent(), refs->GetLeftHandTransform());
    // A null trail takes the bracelets off and clears the references to them.
    refs->EquipTrail(nullptr);
    Step();
    EXPECT_EQ(refs->GetLeftHandTransform()->childCount(), 0);
    EXPECT_EQ(refs->GetCurrentRightBracelet(), nullptr);

    Engine::GameObject* backpack = model->transform()->Find("Backpack")->gameObject();
    // False hides the backpack and true shows it again; the object is switched, not destroyed.
    refs->TempChestRoom(false);
    EXPECT_FALSE(backpack->activeSelf());
    refs->TempChestRoom(true);
    EXPECT_TRUE(backpack->activeSelf());

    refs->EquipTag(tag);
    EXPECT_EQ(refs->GetSkinnedMeshRenderer()->currentMaterials().back()->MainTexture(), tag.texture);

    auto* effect =
        model->transform()->Find("TrailEffect")->gameObject()->GetComponent<Engine::ParticleEffect>();
    // The effect has to start disabled, otherwise the check after the activation would prove
    // nothing.
    EXPECT_FALSE(effect->enabled());
    refs->ActivateTrailEffect();
    EXPECT_TRUE(effect->enabled());
}

// Missing references are filled from the model: the named hands and the first body renderer.
TEST_F(Skins, MissingReferencesAreFilledFromTheModel) {
    // No field is wired here. The left hand sits one level below "Arm" and the right hand directly
    // under the root, so the search by name has to reach below the direct children.
    auto skin = Engine::Template::FromJson("Skins/Unwired", Engine::OrderedJson::parse(R"({"objects": [{
        "name": "Unwired", "components": [{"type": "SkinReferences"}],
        "children": [{"name": "Body", "components": [{"type": "Engine.SkinnedMeshRenderer"}]},
                     {"name": "Arm", "children": [{"name": "mixamorig:LeftHand"}]},
                     {"name": "mixamorig:RightHand"}]}]})"),
                                           "test");
    ASSERT_NE(skin, nullptr);
    Engine::GameObject* model = Engine::Instantiate(*skin);
    auto* refs = model->GetComponent<Game::SkinReferences>();
    ASSERT_NE(refs->GetLeftHandTransform(), nullptr);
    EXPECT_EQ(refs->GetLeftHandTransform()->gameObject()->name(), "mixamorig:LeftHand");
    EXPECT_EQ(refs->GetRightHandTransform()->gameObject()->name(), "mixamorig:RightHand");
    EXPECT_EQ(refs->GetSkinnedMeshRenderer(),
              model->transform()->Find("Body")->gameObject()->GetComponent<Engine::SkinnedMeshRenderer>());
}

}  // namespace
