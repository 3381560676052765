/*
 * Checks how the program is started, at two levels. The option parser, the default data folder,
 * the log filter and the content search are called directly with chosen inputs, so those checks
 * need no running program. The Program tests then run the built binary through the shell and look
 * at its exit code and at the data folder it makes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/LogLevelFilter.h"
#include "app/Options.h"

using TravorRace::ParseOptions;

namespace {
// Cuts a line at spaces. Runs of spaces give no empty words, and an empty line gives no arguments
// at all, which is how the first good case tests the defaults.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < line.size()) {
        size_t next = line.find(' ', pos);
        if (next == std::string::npos) next = line.size();
        if (next > pos) out.push_back(line.substr(pos, next - pos));
        // For the last word `next` is the line's length, so this steps past the end and stops the
        // loop.
        pos = next + 1;
    }
    return out;
}
}  // namespace

TEST(Options, GoodCommandLines) {
    struct Case {
        const char* line;
        bool headless, simClock;
        // Optional, so that "--frames 0" (a limit of zero) stays distinct from no limit given; the
        // same holds for seconds.
        std::optional<std::int64_t> frames;
        std::optional<double> seconds;
        const char* dataDir;
        const char* logLevel;
    };
    // The last row gives --log-level twice: the later value wins.
    const Case cases[] = {
        {"", false, false, {}, {}, "", "quiet"},
        {"--headless --sim-clock --frames 600 --data-dir /tmp/d", true, true, 600, {}, "/tmp/d", "quiet"},
        {"--frames 0", false, false, 0, {}, "", "quiet"},
        {"--seconds 2.5 --log-level quiet", false, false, {}, 2.5, "", "quiet"},
        {"--seconds 0 --log-level warning --log-level error", false, false, {}, 0.0, "", "error"},
    };
    for (const Case& c : cases) {
        auto r = ParseOptions(Split(c.line));
        ASSERT_TRUE(r.ok) << c.line << ": " << r.error;
        EXPECT_EQ(r.options.headless, c.headless) << c.line;
        EXPECT_EQ(r.options.simClock, c.simClock) << c.line;
        EXPECT_EQ(r.options.frames, c.frames) << c.line;
        EXPECT_EQ(r.options.seconds, c.seconds) << c.line;
        EXPECT_EQ(r.options.dataDir, c.dataDir) << c.line;
        EXPECT_EQ(r.options.logLevel, c.logLevel) << c.line;
    }
    auto r = ParseOptions({"--resources", "/srv/res", "--help"});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.options.resourcesDir, "/srv/res");
    EXPECT_TRUE(r.options.help);

    r = ParseOptions(Split("--screenshot /tmp/shot.png"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.options.screenshotPath, "/tmp/shot.png");
    // No frame was given, so this is the default. It also explains why "--frames 5 --screenshot
    // a.png" is among the refused lines: frame 10 would never come.
    EXPECT_EQ(r.options.screenshotFrame, 10);
    r = ParseOptions(Split("--screenshot-frame 1 --screenshot a.png"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.options.screenshotFrame, 1);
    // Frame 5 of 5 is still reached, so the limit is inclusive; frame 6 of 5 is refused below.
    EXPECT_TRUE(ParseOptions(Split("--screenshot a.png --screenshot-frame 5 --frames 5")).ok);
    // Without a screenshot, a run shorter than the default screenshot frame is accepted.
    EXPECT_TRUE(ParseOptions(Split("--headless --frames 5")).ok);

    EXPECT_FALSE(ParseOptions({}).options.launchedFromNotification.has_value());
    r = ParseOptions({"--launched-from-notification", "new_race", "--headless"});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.options.launchedFromNotification, "new_race");
}

// Numbers must use up the whole word, so "12x" and "1s" fail. "nan" and "inf" are listed because
// common number parsers accept them, though neither can serve as a duration. Each refusal must
// also carry a message.
TEST(Options, BadCommandLinesAreRefused) {
    const char* cases[] = {
        "--frames",
        "--frames abc",
        "--frames -1",
        "--frames 1.5",
        "--frames 12x",
        "--seconds",
        "--seconds -2",
        "--seconds nan",
        "--seconds inf",
        "--seconds 1s",
        "--data-dir",
        "--resources",
        "--log-level",
        "--log-level loud",
        "--fast",
        "--headless extra",
        "-x",
        "--screenshot",
        "--screenshot-frame 0",
        "--screenshot-frame two",
        "--launched-from-notification",
        // Screenshots that could never be taken.
        "--headless --screenshot a.png",
        "--frames 5 --screenshot a.png",
        "--screenshot a.png --screenshot-frame 6 --frames 5",
    };
    for (const char* line : cases) {
        auto r = ParseOptions(Split(line));
        EXPECT_FALSE(r.ok) << line;
        EXPECT_FALSE(r.error.empty()) << line;
    }
}

// The first argument is the data home and the second the home folder. An unset, empty or relative
// data home falls back to the home folder, and with neither the result is an empty string.
TEST(Options, DefaultDataDirFollowsXdg) {
    EXPECT_EQ(TravorRace::DefaultDataDir("/x/data", "/home/p"), "/x/data/travor-race");
    EXPECT_EQ(TravorRace::DefaultDataDir(nullptr, "/home/p"), "/home/p/.local/share/travor-race");
    EXPECT_EQ(TravorRace::DefaultDataDir("", "/home/p"), "/home/p/.local/share/travor-race");
    EXPECT_EQ(TravorRace::DefaultDataDir("relative", "/home/p"), "/home/p/.local/share/travor-race");
    EXPECT_EQ(TravorRace::DefaultDataDir(nullptr, nullptr), "");
}

// Each level lets through its own kind and is checked against a less severe one where there is
// one: "warning" passes warnings but not plain logs. "quiet" holds back even errors.
TEST(Options, LogLevelFilter) {
    using Engine::LogType;
    EXPECT_FALSE(TravorRace::PassesLogLevel("quiet", LogType::Error));
    EXPECT_TRUE(TravorRace::PassesLogLevel("error", LogType::Exception));
    EXPECT_FALSE(TravorRace::PassesLogLevel("error", LogType::Warning));
    EXPECT_TRUE(TravorRace::PassesLogLevel("warning", LogType::Warning));
    EXPECT_FALSE(TravorRace::PassesLogLevel("warning", LogType::Log));
    EXPECT_TRUE(TravorRace::PassesLogLevel("info", LogType::Log));
}

namespace {
// Gives the program's exit code and drops its output. A run that did not exit normally gives -1,
// which matches none of the expected codes.
int RunApp(const std::string& args) {
    std::string command = std::string(TRAVOR_APP_BINARY) + " " + args + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(Program, RunsHeadlessOnTheSimulatedClockAndMakesItsDataFolder) {
    auto dir = std::filesystem::temp_directory_path() / ("travor-app-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto data = dir / "nested" / "data";
    // Neither "nested" nor "data" exists yet, so the program has to make both levels.
    EXPECT_EQ(RunApp("--headless --sim-clock --frames 600 --data-dir " + data.string()), 0);
    struct stat info {};
    ASSERT_EQ(::stat(data.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask strips the file type bits; what remains must be access for the owner only.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // The later runs use the folder that the first one made, so starting on existing data is
    // covered too.
    EXPECT_EQ(RunApp("--headless --sim-clock --seconds 3 --log-level quiet --data-dir " + data.string()), 0);
    EXPECT_EQ(RunApp("--headless --sim-clock --frames 300 --launched-from-notification new_race --data-dir " +
                     data.string()),
              0);
    std::filesystem::remove_all(dir);
}

TEST(Program, RefusesBadOptionsWithStatus2) {
    EXPECT_EQ(RunApp("--frames nope"), 2);
    EXPECT_EQ(RunApp("--bogus"), 2);
    EXPECT_EQ(RunApp("--help"), 0);
}

// Content next to the program wins over the source tree's; the variable over both.
TEST(ContentRoot, FoundNextToTheProgramOrInstalledOrInTheSourceTree) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("travor-content-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "bin");
    // The candidates are created from the weakest to the strongest, and each new one must win over
    // those already there, so the order of these steps matters. With none present, the source
    // tree's path comes back.
    EXPECT_EQ(TravorRace::FindContentRoot(nullptr, (root / "bin").string(), "/src/content"), "/src/content");
    fs::create_directories(root / "share/travor-race/content/Resources");
    EXPECT_EQ(TravorRace::FindContentRoot(nullptr, (root / "bin").string(), "/src/content"),
              (root / "share/travor-race/content").string());
    fs::create_directories(root / "bin/content/Resources");
    // An empty variable counts as unset, so the folder beside the program wins here.
    EXPECT_EQ(TravorRace::FindContentRoot("", (root / "bin").string(), "/src/content"),
              (root / "bin/content").string());
    // The variable's path is returned as given, though this test never creates that folder.
    EXPECT_EQ(TravorRace::FindContentRoot("/elsewhere", (root / "bin").string(), "/src/content"),
              "/elsewhere");
    EXPECT_NE(TravorRace::Usage().find("TRAVOR_CONTENT_DIR"), std::string::npos);
    fs::remove_all(root);
}
