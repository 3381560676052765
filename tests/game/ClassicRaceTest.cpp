#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/enemies/EnemyBehaviour.h"
#include "game/track/PatternController.h"
#include "tests/game/RaceFixture.h"

namespace {

using Game::EnemyBehaviour;

// What one ranking left: the time, each runner's place and z, and the opponents' rubber band.
struct Ranking {
    float time = 0.0f;
    std::vector<int> places;
    std::vector<float> z;
    std::vector<float> held;
    bool operator==(const Ranking&) const = default;
};

struct RaceRecord {
    std::vector<Ranking> rankings;
    int endPlace = 0;
    float endTime = 0.0f;
    int endGames = 0;
    int storedStage = -1;
    std::vector<std::string> names;
};

class ClassicRace : public Tests::RaceWorld {
protected:
    RaceRecord Run(int seed) {
        RaceRecord record;
        StartRace(2, seed);
        if (HasFatalFailure()) return record;
        SteerToTheMiddle();
        float lastRanking = roster->GetRankingTime();
        bool started = false;
        float startTime = 0.0f;
        for (int frame = 0; frame < 6000 && game->GetEndGameCount() == 0; ++frame) {
            Engine::EngineLoop::RunFrame();
            if (!started && game->IsInGame()) startTime = Engine::Time::time();
            started = started || game->IsInGame();
            // The launch ranks once before the race starts: the race's rankings follow it.
            if (!game->IsInGame() || roster->GetRankingTime() == lastRanking ||
                roster->GetRankingTime() <= startTime)
                continue;
            lastRanking = roster->GetRankingTime();
            Ranking r;
            r.time = lastRanking;
            for (const auto& runner : roster->GetAllPlayers()) {
                r.places.push_back(runner->GetPlace());
                r.z.push_back(runner->GetZPosition());
                r.held.push_back(runner->GetCoefReduceSpeed());
            }
            record.rankings.push_back(r);
        }
        EXPECT_TRUE(started) << "the scripted press did not launch the race";
        record.endPlace = Player()->GetPlace();
        record.endTime = Engine::Time::time();
        // The rest of the field crosses too, and the player's second collider: nothing more ends.
        Engine::EngineLoop::RunFrames(600);
        roster->PassFinishLine(Player());  // a re-entry
        record.endGames = game->GetEndGameCount();
        record.storedStage = store->GetInt(Game::GameController::SaveCurrentStageKey, -1);
        for (size_t i = 1; i < roster->GetAllPlayers().size(); ++i)
            if (auto* enemy = dynamic_cast<EnemyBehaviour*>(roster->GetAllPlayers()[i].Get()))
                record.names.push_back(enemy->GetName());
        return record;
    }
};

// A whole race at stage 2 with a fixed seed, the player steered through the pointer.
TEST_F(ClassicRace, StageTwoRaceRanksEveryoneEndsOnceAndReplaysTheSame) {
    const RaceRecord first = Run(11);
    ASSERT_GT(first.rankings.size(), 20u);
    ASSERT_EQ(roster->GetAllPlayers().size(), 11u);
    for (size_t k = 0; k < first.rankings.size(); ++k) {
        const Ranking& r = first.rankings[k];
        SCOPED_TRACE(k);
        std::vector<int> places = r.places;
        std::sort(places.begin(), places.end());
        std::vector<int> expected(11);
        for (int i = 0; i < 11; ++i) expected[i] = i + 1;
        EXPECT_EQ(places, expected);
        if (k > 0 && k + 1 < first.rankings.size()) {
            // The first frame past 0.34 s of engine time, one 0.02 s frame at most.
            const float gap = r.time - first.rankings[k - 1].time;
            EXPECT_GT(gap, 0.34f - 1e-4f);
            EXPECT_LE(gap, 0.36f + 1e-4f);
        }
        // Stage 2: every opponent nerfed with the coefficient 4.
        for (size_t i = 1; i < r.z.size(); ++i)
            EXPECT_FLOAT_EQ(r.held[i], EnemyBehaviour::RubberBand(r.z[i], r.z[0], true, 4.0f)) << i;
    }
    EXPECT_EQ(first.endGames, 1);
    EXPECT_EQ(first.endPlace, 1) << "the seed's race should be a win";
    EXPECT_EQ(first.storedStage, 3);
    EXPECT_EQ(first.names.size(), 10u);

    TearDown();
    SetUp();
    const RaceRecord second = Run(11);
    EXPECT_EQ(second.rankings, first.rankings);
    EXPECT_EQ(second.endPlace, first.endPlace);
    EXPECT_EQ(second.endTime, first.endTime);
    EXPECT_EQ(second.names, first.names);
}

}  // namespace

namespace {

class RosterReset : public Tests::RaceWorld {};

// Back in the menu the runners return to the start line and the spawns, with new names.
TEST_F(RosterReset, RunnersGoBackWithNewNames) {
    StartRace(2, 4);
    ASSERT_FALSE(HasFatalFailure());
    auto names = [&] {
        std::vector<std::string> out;
        for (size_t i = 1; i < roster->GetAllPlayers().size(); ++i)
            out.push_back(static_cast<EnemyBehaviour*>(roster->GetAllPlayers()[i].Get())->GetName());
        return out;
    };
    const std::vector<std::string> before = names();
    game->LaunchGame();
    Engine::EngineLoop::RunFrames(300);
    ASSERT_GT(Player()->GetZPosition(), 20.0f);
    auto* patterns = Engine::FindObjectOfType<Game::PatternController>();
    ASSERT_TRUE(patterns);
    roster->Reset(patterns->GetPatternSpawneds(), false);
    EXPECT_FLOAT_EQ(Player()->GetZPosition(), 2.0f);
    for (size_t i = 1; i < roster->GetAllPlayers().size(); ++i)
        EXPECT_LT(roster->GetAllPlayers()[i]->GetZPosition(), 170.0f) << i;  // on patterns 0 and 1
    const std::vector<std::string> after = names();
    EXPECT_EQ(after.size(), 10u);
    for (const std::string& name : after)
        EXPECT_EQ(std::count(before.begin(), before.end(), name), 0) << name;
}

}  // namespace
