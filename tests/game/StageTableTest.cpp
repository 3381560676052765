/*
 * Checks how the pattern controller picks, places and mirrors the patterns of a stage. Init builds
 * the first requested stage and SpawnStage moves on to another; the tests then read back the
 * spawned patterns, their indices and the end position. Defined stages give fixed indices, while
 * random ones draw from a pool of unused patterns that carries over from stage to stage, so the
 * order of calls matters. The last test builds a faulty controller of its own from JSON instead of
 * using the shipped one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/scene/SceneFile.h"
#include "game/track/PatternBehaviour.h"
#include "game/track/PatternController.h"
#include "tests/game/RunnerFixture.h"

namespace {

// The shipped stage builder (content/Templates/Race/Stages.json): 2 tutorials, 6 race
// patterns, 7 stage definitions; stages past the list use the last (random) one.
class StageTable : public Tests::RunnerWorld {
protected:
    void SetUp() override {
        RunnerWorld::SetUp();
        auto stages = Engine::Template::Load("Race/Stages");
        ASSERT_TRUE(stages);
        Engine::GameObject* root = Engine::Instantiate(*stages);
        ASSERT_TRUE(root);
        controller = root->GetComponent<Game::PatternController>();
        ASSERT_TRUE(controller);
    }
    // Unwraps the controller's handles into plain pointers, in track order. They stay usable until
    // another stage replaces these patterns and the frame ends.
    std::vector<Game::PatternBehaviour*> Built() const {
        std::vector<Game::PatternBehaviour*> built;
        for (const auto& p : controller->GetPatternSpawneds()) built.push_back(p.Get());
        return built;
    }
    Game::PatternController* controller = nullptr;
};

TEST_F(StageTable, StagesTutorialsDefinitionsAndMirroringByCycle) {
    struct Case {
        int stage;
        int patterns;
        bool mirrored;
        std::vector<int> indices;  // empty: not checked
        float finishZ;             // < 0: not checked
    };
    // The rows fit one rule: the track is mirrored when stage / 7 is odd. Stage 13 gives 1 and is
    // mirrored, 14 and 20 give 2 and are not, and 21 gives 3 and is mirrored again. The rows sit
    // on both sides of these borders.
    const std::vector<Case> cases = {
        {0, 1, false, {}, 70.0f},         {1, 1, false, {}, 96.0f},        {2, 3, false, {0, 1, 4}, 248.0f},
        {3, 3, false, {1, 2, 0}, 236.0f}, {5, 3, false, {3, 0, 5}, -1.0f}, {7, 3, true, {}, -1.0f},
        {9, 3, true, {}, -1.0f},          {12, 3, true, {}, -1.0f},        {13, 3, true, {}, -1.0f},
        {14, 3, false, {}, -1.0f},        {16, 3, false, {}, -1.0f},       {20, 3, false, {}, -1.0f},
        {21, 3, true, {}, -1.0f},
    };
    // Init already builds stage 0, so the first SpawnStage below asks for the stage that is
    // standing.
    controller->Init(cases.front().stage);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        controller->SpawnStage(c.stage);
        Step();  // the previous stage's objects go at the frame's end
        const auto built = Built();
        ASSERT_EQ(static_cast<int>(built.size()), c.patterns);
        EXPECT_EQ(controller->IsMirrored(), c.mirrored);
        if (!c.indices.empty()) {
            EXPECT_EQ(controller->GetBuiltPatternIndices(), c.indices);
        }
        // Mirroring shows as a negative x scale on each pattern.
        for (auto* pattern : built) EXPECT_EQ(pattern->transform()->localScale().x < 0.0f, c.mirrored);
        // Continuous joints: each pattern starts where the one before ends, on the axis.
        for (size_t i = 1; i < built.size(); ++i) {
            const glm::vec3 joint = built[i - 1]->GetEndPointPosition();
            // End points lie at x = 0, so flipping a pattern along x does not move the place where
            // the next one begins.
            EXPECT_FLOAT_EQ(joint.x, 0.0f);
            EXPECT_EQ(built[i]->transform()->position(), joint);
        }
        const float finish = built.back()->GetEndPointPosition().z;
        // The finish is the end of the last pattern, whatever their number: 70 for the single
        // pattern of stage 0, 248 for the three of stage 2.
        EXPECT_FLOAT_EQ(controller->GetEndGameZPosition(), finish);
        if (c.finishZ >= 0.0f) {
            EXPECT_FLOAT_EQ(finish, c.finishZ);
        }
    }
}

TEST_F(StageTable, RandomStagesUseEveryPatternOnceBeforeRepeating) {
    controller->Init(4);  // random
    // Init drew three of the six patterns; the next random stage must take the three that are
    // left.
    std::vector<int> drawn = controller->GetBuiltPatternIndices();
    controller->SpawnStage(6);  // random
    for (int i : controller->GetBuiltPatternIndices()) drawn.push_back(i);
    ASSERT_EQ(drawn.size(), 6u);
    // A set drops repeats, so a size of 6 means that the two stages shared no pattern.
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 6u);
    // The pool was refilled in order for the next pass.
    EXPECT_EQ(controller->GetListPatternUnused(), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
    controller->SpawnStage(13);  // the last definition (random), next pass
    // Three of the six refilled patterns were drawn for this stage, which leaves three.
    EXPECT_EQ(controller->GetListPatternUnused().size(), 3u);
}

TEST_F(StageTable, SameStageAgainKeepsTheTrackAndANegativeStageIsTheFirst) {
    controller->Init(4);
    const auto first = Built();
    const auto indices = controller->GetBuiltPatternIndices();
    controller->SpawnStage(4);  // after a loss
    // Compares pointers, so the very same objects must still stand; a rebuild with equal indices
    // would fail.
    EXPECT_EQ(Built(), first);
    EXPECT_EQ(controller->GetBuiltPatternIndices(), indices);
    controller->SpawnStage(-3);
    Step();
    EXPECT_EQ(Built().size(), 1u);
    // The same finish as stage 0, so -3 was treated as the first stage.
    EXPECT_FLOAT_EQ(controller->GetEndGameZPosition(), 70.0f);
}

}  // namespace

namespace {

// Authoring faults: a definition naming a missing pattern, or only two, is reported at Init,
// and its stage is built from random patterns.
TEST_F(StageTable, BadDefinitionsAreReportedAndDrawnAtRandom) {
    // Three race patterns exist, so valid indices are 0 to 2. Definition 2 names three patterns
    // but one of them is 7, and definition 3 names only two; the empty lists of the first two are
    // allowed.
    const auto document = Engine::OrderedJson::parse(R"({"objects": [{"id": "root", "name": "Stages",
      "components": [{"type": "PatternController", "fields": {
        "_tutoPattern": [{"template": "Patterns/T0"}, {"template": "Patterns/T1"}],
        "_listPattern": [{"template": "Patterns/P0"}, {"template": "Patterns/P1"}, {"template": "Patterns/P4"}],
        "_listStages": [{"PatternIndex": []}, {"PatternIndex": []}, {"PatternIndex": [0, 7, 1]}, {"PatternIndex": [1, 2]}],
        "_initSpawnPoint": {"ref": "root"}, "_normalParentTransf": {"ref": "root"}}}]}]})");
    const auto roots = Engine::SceneFile::Build(document, "bad stages", scene, nullptr);
    ASSERT_EQ(roots.size(), 1u);
    auto* bad = roots[0]->GetComponent<Game::PatternController>();
    ASSERT_TRUE(bad);
    log.Take();
    // Both faults are reported by this one call, although only stage 2 is built.
    bad->Init(2);  // its definition names pattern 7
    const auto lines = log.Take();
    // Looks for a part of a line, so the rest of the message may change without breaking the test.
    auto reported = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const auto& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(reported("Stage definition 2 must name 3 of the 3 patterns or none"));
    EXPECT_TRUE(reported("Stage definition 3 must name 3"));
    EXPECT_EQ(bad->GetPatternSpawneds().size(), 3u);
    std::vector<int> drawn = bad->GetBuiltPatternIndices();
    // The draw order is random, so the indices are sorted first. Three draws from a pool of three
    // must give each index once.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2}));  // one pass through the pool
}

}  // namespace
