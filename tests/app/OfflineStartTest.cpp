#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// With the shipped addresses (hosts that never resolve) the program starts its services, the
// login included, and ends cleanly.
TEST(OfflineStart, LoginStartsWithSuccessWithoutABackend) {
    auto dir = std::filesystem::temp_directory_path() / ("travor-offline-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "overlay" / "ServicesManager");
    std::ifstream shipped(std::string(TRAVOR_CONTENT_DIR) +
                          "/Resources/ServicesManager/ServicesManagerSettings.json");
    std::stringstream text;
    text << shipped.rdbuf();
    std::string settings = text.str();
    auto at = settings.find("\"enableLogs\": false");
    ASSERT_NE(at, std::string::npos);
    settings.replace(at, 19, "\"enableLogs\": true");  // the registry's lines show each result
    std::ofstream(dir / "overlay" / "ServicesManager" / "ServicesManagerSettings.json") << settings;
    // The trusted time from a closed loopback port: no request leaves the machine.
    std::filesystem::create_directories(dir / "overlay" / "OnlineTime");
    std::ofstream(dir / "overlay" / "OnlineTime" / "OnlineTimeServiceSettings.json")
        << R"({"onlineCheckUrl": "https://127.0.0.1:9/"})";
    std::filesystem::create_directories(dir / "overlay" / "Clock");
    std::ofstream(dir / "overlay" / "Clock" / "ClockSettings.json") << R"({"_url": "https://127.0.0.1:9/"})";

    std::string command = "TRAVOR_CONTENT_DIR=" + std::string(TRAVOR_CONTENT_DIR) + " " + TRAVOR_APP_BINARY +
                          " --headless --sim-clock --seconds 15 --log-level info --data-dir " +
                          (dir / "data").string() + " --resources " + (dir / "overlay").string() + " > " +
                          (dir / "out.txt").string() + " 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream out(dir / "out.txt");
    std::stringstream lines;
    lines << out.rdbuf();
    EXPECT_NE(lines.str().find("[ServicesManager] Service Zarvex.Login.ZarLogin Init with success."),
              std::string::npos)
        << lines.str();
    // The login ends by its own time-out, never the registry's. (The trusted-time start may run
    // into the registry's: its lookup fails in real time while the simulated clock races ahead.)
    EXPECT_EQ(lines.str().find("Init timed out for service of type Zarvex.Login.ZarLogin"),
              std::string::npos);
    std::filesystem::remove_all(dir);
}
