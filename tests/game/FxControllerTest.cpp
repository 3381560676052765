// The floating gain effects: a round-robin pool whose next effect shows the gain, takes the
// colour and restarts at the given place.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/core/Transform.h"
#include "engine/render/EngineComponentTypes.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "game/ui/FxController.h"
#include "tests/engine/TempFolder.h"

namespace {

// Two effects, each: a text somewhere below it, particle systems on children 1 and 2.
std::string EffectJson(const std::string& id) {
    // The id serves twice: as the target of the refs in _fxGains and as the object name that
    // Effect searches for. Child order matters too, since Particles picks Burst as 1 and Wave as
    // 2.
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "children": [
        {"name": "Label", "children": [{"name": "Value", "rectTransform": {},
            "components": [{"type": "Engine.Text", "fields": {"text": ""}}]}]},
        {"name": "Burst", "components": [{"type": "Engine.ParticleEffect"}]},
        {"name": "Wave", "components": [{"type": "Engine.ParticleEffect"}]}]})";
}

class FxPool : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene names its components by type string, so the types have to be registered before
        // the file is loaded.
        auto& registry = Engine::TypeRegistry::Main();
        Engine::RegisterEngineComponentTypes(registry);
        Engine::RegisterUiTypes(registry);
        Game::RegisterGameTypes(registry);
        Engine::EngineLoop::Initialize(std::make_shared<Engine::SimulatedClockSource>());
        std::filesystem::create_directories(folder.Path());
        const auto file = folder.Path() / "Fx.json";
        std::ofstream(file) << R"({"objects": [)" << EffectJson("fxA") << "," << EffectJson("fxB") << R"(,
            {"name": "Fx", "components": [{"type": "FxController",
                "fields": {"_fxGains": [{"ref": "fxA"}, {"ref": "fxB"}]}}]}]})";
        Engine::Scene& scene = Engine::SceneManager::CreateScene("Fx");
        ASSERT_TRUE(Engine::SceneFile::Load(file, scene));
        fx = Engine::FindObjectOfType<Game::FxController>();
        ASSERT_TRUE(fx);
    }
    void TearDown() override {
        Engine::EngineLoop::Shutdown();
        Engine::SceneManager::ClearSceneList();
    }
    static Engine::GameObject* Effect(int i) {
        // Index 0 means fxA and any other index fxB. TextOf and Particles use the result without a
        // null check, so both effects must be in the loaded scene.
        for (auto* t : Engine::FindObjectsOfType<Engine::Transform>(true))
            if (t->gameObject()->name() == (i == 0 ? "fxA" : "fxB")) return t->gameObject();
        return nullptr;
    }
    static Engine::Text* TextOf(int i) {
        // The text sits two levels down, under Label, so it is searched for rather than reached by
        // child index.
        return Effect(i)->transform()->GetComponentInChildren<Engine::Text>(true);
    }
    static Engine::ParticleEffect* Particles(int i, int child) {
        return Effect(i)->transform()->GetChild(child)->gameObject()->GetComponent<Engine::ParticleEffect>();
    }

    TempFolder folder;
    Game::FxController* fx = nullptr;
};

TEST_F(FxPool, EachEmitTakesTheNextEffectAndWrapsAround) {
    // Loading the scene does not fill the pool; Emit has an effect only after this call.
    fx->Init();
    EXPECT_EQ(Game::FxController::Instance(), fx);
    EXPECT_EQ(fx->Count(), 2);
    const glm::vec4 gold{1.0f, 0.8f, 0.1f, 1.0f};
    // The second argument becomes a uniform scale: 2 gives a local scale of (2, 2, 2). The gain
    // gets a plus sign, and the colour goes to the text and to both particle systems.
    fx->Emit(25, 2.0f, gold, {1.0f, 2.0f, 3.0f});
    EXPECT_EQ(TextOf(0)->text(), "+25");
    EXPECT_EQ(TextOf(0)->color, gold);
    EXPECT_EQ(Particles(0, 1)->system().StartColor, gold);
    EXPECT_EQ(Particles(0, 2)->system().StartColor, gold);
    EXPECT_EQ(Effect(0)->transform()->position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Effect(0)->transform()->localScale(), glm::vec3(2.0f));
    EXPECT_TRUE(Effect(0)->activeSelf());
    // The index names the effect the next Emit will use, not the one just shown: with two effects
    // it goes 0, 1, then back to 0.
    EXPECT_EQ(fx->CurrentIndex(), 1);

    fx->Emit(5, 1.0f, glm::vec4(1.0f), {});
    EXPECT_EQ(TextOf(1)->text(), "+5");
    // The earlier gain keeps its text, so two gains can be on screen at once.
    EXPECT_EQ(TextOf(0)->text(), "+25");
    EXPECT_EQ(fx->CurrentIndex(), 0);
    // A third gain reuses effect 0 and replaces its "+25", as the pool has no free effect to wait
    // for.
    fx->Emit(7, 1.0f, glm::vec4(1.0f), {});
    EXPECT_EQ(TextOf(0)->text(), "+7");
}

TEST_F(FxPool, EmitBeforeInitDoesNothing) {
    fx->Emit(3, 1.0f, glm::vec4(1.0f), {});
    // The label still has the empty text from the JSON; an Emit that went through would have made
    // it "+3".
    EXPECT_EQ(TextOf(0)->text(), "");
}

}  // namespace
