#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/store/PreferenceStore.h"

namespace {

struct Race {
    int number;
    int stage;
    int place;
};

struct RunResult {
    int status = -1;
    std::vector<Race> races;
    std::string output;
};

// The shipped start-up (consent pop-up included: the autoplay answers it) with the trusted
// time from a closed loopback port, so no request leaves the machine.
std::filesystem::path Overlay(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "overlay" / "OnlineTime");
    std::ofstream(root / "overlay" / "OnlineTime" / "OnlineTimeServiceSettings.json")
        << R"({"onlineCheckUrl": "https://127.0.0.1:9/"})";
    return root / "overlay";
}

RunResult Autoplay(const std::filesystem::path& root, int frames) {
    const std::string command = "TRAVOR_CONTENT_DIR=" + std::string(TRAVOR_CONTENT_DIR) + " " +
                                TRAVOR_APP_BINARY + " --headless --sim-clock --autoplay --seed 7 --frames " +
                                std::to_string(frames) + " --data-dir " + (root / "data").string() +
                                " --resources " + Overlay(root).string();
    RunResult run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const std::regex line(R"(\[Autoplay\] race (\d+) stage (\d+) place (\d+))");
    for (std::sregex_iterator it(run.output.begin(), run.output.end(), line), end; it != end; ++it)
        run.races.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3])});
    return run;
}

int StoredInt(const std::filesystem::path& root, const char* key) {
    auto opened = Engine::PreferenceStore::Open(root / "data");
    if (opened.Status != Engine::PreferenceStore::OpenStatus::Ok) return -1;
    return opened.Store->GetInt(key, -1);
}

int StoredStage(const std::filesystem::path& root) {
    return StoredInt(root, "SaveCurrentStage");
}

// Coins the player holds between two runs (no race pays coins yet).
void StoreCoins(const std::filesystem::path& root, int coins) {
    auto opened = Engine::PreferenceStore::Open(root / "data");
    ASSERT_EQ(opened.Status, Engine::PreferenceStore::OpenStatus::Ok);
    opened.Store->SetInt("SaveCurrentCoins", coins);
    ASSERT_TRUE(opened.Store->Save());
}

}  // namespace

// From a fresh install the unattended player accepts the consent pop-up, races the tutorials
// and the first stages through the menu and the end panel, and a second run goes on from the
// stored stage.
TEST(AutoplayRun, PassesTheFirstStagesAndTheNextRunGoesOn) {
    auto dir = std::filesystem::temp_directory_path() / ("travor-autoplay-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);

    const RunResult first = Autoplay(dir, 30000);
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_FALSE(first.races.empty()) << first.output;
    const int stage = StoredStage(dir);
    // The tutorials and stages 2 to 5 are won by steering alone.
    EXPECT_GE(stage, 6) << first.output;
    int won = 0;
    for (std::size_t i = 0; i < first.races.size(); ++i) {
        EXPECT_EQ(first.races[i].number, static_cast<int>(i) + 1);
        EXPECT_GE(first.races[i].place, 1);
        // A win moves on one stage, a loss races the same stage again.
        if (i > 0) {
            EXPECT_EQ(first.races[i].stage, first.races[i - 1].stage + (first.races[i - 1].place == 1));
        }
        won += first.races[i].place == 1;
    }
    EXPECT_EQ(first.races.front().stage, 0);
    EXPECT_EQ(won, stage);

    StoreCoins(dir, 730);
    const RunResult second = Autoplay(dir, 9000);
    ASSERT_EQ(second.status, 0) << second.output;
    ASSERT_FALSE(second.races.empty()) << second.output;
    EXPECT_EQ(second.races.front().stage, stage);
    EXPECT_GE(StoredStage(dir), stage);
    EXPECT_EQ(StoredInt(dir, "SaveCurrentCoins"), 730);
    std::filesystem::remove_all(dir);
}

// Over a long run the keys of every third win open the chest room: three chests opened, then
// the room closed, and the visits are counted in the store.
TEST(AutoplayRun, OpensTheChestRoomWithItsKeysAndClosesIt) {
    auto dir = std::filesystem::temp_directory_path() / ("travor-chestroom-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const RunResult run = Autoplay(dir, 60000);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::regex step(R"(\[Autoplay\] chest (room opened|opened \S+|room closed))");
    std::string visits;
    for (std::sregex_iterator it(run.output.begin(), run.output.end(), step), end; it != end; ++it) {
        const std::string what = (*it)[1];
        visits += what == "room opened" ? "(" : what == "room closed" ? ")" : "c";
    }
    ASSERT_FALSE(visits.empty()) << run.output;
    int count = 0;
    for (std::size_t at = 0; at < visits.size(); at += 5, ++count)
        EXPECT_EQ(visits.substr(at, 5), "(ccc)") << visits;
    EXPECT_GE(count, 2);
    EXPECT_EQ(StoredInt(dir, "NbChestRoomOpened"), count);
    EXPECT_LT(StoredInt(dir, "ChestRoomKeys"), 3);
    EXPECT_GT(StoredInt(dir, "SaveCurrentCoins"), 0);
    std::filesystem::remove_all(dir);
}
