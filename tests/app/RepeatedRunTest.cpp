#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/store/PreferenceStore.h"

namespace {

// The shipped start-up less the consent service, which on a first install waits for the
// player's answer for ever (nobody answers in a headless run).
std::filesystem::path OverlayWithoutConsentWait(const std::filesystem::path& root) {
    const auto folder = root / "overlay" / "ServicesManager";
    std::filesystem::create_directories(folder);
    std::ifstream shipped(std::string(TRAVOR_CONTENT_DIR) +
                          "/Resources/ServicesManager/ServicesManagerSettings.json");
    std::stringstream text;
    text << shipped.rdbuf();
    std::string settings = text.str();
    const std::string entry = ",\n    \"Zarvex.GDPR.GDPRManager\"";
    const auto at = settings.find(entry);
    if (at != std::string::npos) settings.erase(at, entry.size());
    std::ofstream(folder / "ServicesManagerSettings.json") << settings;
    // The trusted time from a closed loopback port: no request leaves the machine.
    std::filesystem::create_directories(root / "overlay" / "OnlineTime");
    std::ofstream(root / "overlay" / "OnlineTime" / "OnlineTimeServiceSettings.json")
        << R"({"onlineCheckUrl": "https://127.0.0.1:9/"})";
    std::filesystem::create_directories(root / "overlay" / "Clock");
    std::ofstream(root / "overlay" / "Clock" / "ClockSettings.json") << R"({"_url": "https://127.0.0.1:9/"})";
    return root / "overlay";
}

int RunGame(const std::filesystem::path& root) {
    std::string command = "TRAVOR_CONTENT_DIR=" + std::string(TRAVOR_CONTENT_DIR) + " " + TRAVOR_APP_BINARY +
                          " --headless --sim-clock --seconds 40 --log-level quiet --data-dir " +
                          (root / "data").string() + " --resources " +
                          OverlayWithoutConsentWait(root).string();
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string StoredText(const std::filesystem::path& root, const std::string& key) {
    auto opened = Engine::PreferenceStore::Open(root / "data");
    if (opened.Status != Engine::PreferenceStore::OpenStatus::Ok) return "<" + opened.Message + ">";
    return opened.Store->GetString(key, "<absent>");
}

}  // namespace

// A second run over the same data folder keeps what the first one stored (the install date
// is written once, at the first launch, when the start-up has finished: offline, the login
// waits out its time-out first and the clock and trusted-time services theirs, about 30 s of game
// time in all, so each run lasts 40 s).
TEST(RepeatedRun, SecondRunKeepsWhatTheFirstStored) {
    auto dir = std::filesystem::temp_directory_path() / ("travor-repeat-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);

    ASSERT_EQ(RunGame(dir), 0);
    const std::string installDate = StoredText(dir, "DateUtilitiesInstallDate");
    EXPECT_NE(installDate, "<absent>");
    const std::string authId = StoredText(dir, "ZarvexAuthID");
    EXPECT_EQ(authId.size(), 32u) << authId;
    // The login writes through the local typed store, so its keys join the key registry.
    EXPECT_NE(StoredText(dir, "DataCache_Keys").find("\"ZarvexAuthID\""), std::string::npos)
        << StoredText(dir, "DataCache_Keys");

    ASSERT_EQ(RunGame(dir), 0);
    EXPECT_EQ(StoredText(dir, "DateUtilitiesInstallDate"), installDate);
    EXPECT_EQ(StoredText(dir, "ZarvexAuthID"), authId);
    std::filesystem::remove_all(dir);
}
