#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A copy of the shipped content the test may change, with the registry's lines switched on.
class ContentScenes : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("travor-scenes-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(TRAVOR_CONTENT_DIR, dir / "content", fs::copy_options::recursive);
        fs::path settings =
            dir / "content" / "Resources" / "ServicesManager" / "ServicesManagerSettings.json";
        std::string text = Read(settings);
        auto at = text.find("\"enableLogs\": false");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 19, "\"enableLogs\": true");
        std::ofstream(settings) << text;
        // The trusted clock from a closed loopback port: no request leaves the machine.
        std::ofstream(dir / "content" / "Resources" / "Clock" / "ClockSettings.json")
            << R"({"_url": "https://127.0.0.1:9/"})";
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The program's exit code; its output in `output`.
    int Run() {
        std::string command = "TRAVOR_CONTENT_DIR=" + (dir / "content").string() + " " + TRAVOR_APP_BINARY +
                              " --headless --sim-clock --frames 600 --log-level info --data-dir " +
                              (dir / "data").string() + " > " + (dir / "out.txt").string() + " 2>&1";
        int status = std::system(command.c_str());
        output = Read(dir / "out.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir;
    std::string output;
};

// The first scene comes from Scenes/Start.json: its registry starts the shipped services.
TEST_F(ContentScenes, FirstSceneFromContentStartsTheRegistry) {
    EXPECT_EQ(Run(), 0);
    EXPECT_NE(output.find("[ServicesManager] Service Zarvex.Logging.ZarLogger Init with success."),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("No ServicesManagerSettings reference"), std::string::npos) << output;
    EXPECT_EQ(output.find("[SceneFile]"), std::string::npos) << output;
}

// A broken first scene is an error line naming the file and an empty scene, not a crash.
TEST_F(ContentScenes, BrokenFirstSceneRunsEmpty) {
    fs::path start = dir / "content" / "Scenes" / "Start.json";
    std::ofstream(start, std::ios::trunc) << R"({"objects": [{"name": "ServicesManager", )";
    EXPECT_EQ(Run(), 0);
    EXPECT_NE(output.find("[SceneFile] Broken JSON in '" + start.string() + "'"), std::string::npos)
        << output;
    EXPECT_EQ(output.find("[ServicesManager]"), std::string::npos) << output;
}

}  // namespace
