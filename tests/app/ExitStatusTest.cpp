/*
 * Runs the built program through the shell with requests it must turn down, and checks three
 * things for each: the exit code, a telling message, and that no folder was left behind. In this
 * table, code 2 marks options that contradict each other, and code 1 a request that the content,
 * folders or display cannot meet.
 */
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

// The exit status tells the truth: what cannot be done is an error with a message, and a
// refused run creates nothing.
TEST(ExitStatus, RunsThatCannotDoWhatWasAskedFailWithAMessage) {
    // The process id keeps test processes running side by side out of each other's folders.
    const fs::path dir = fs::temp_directory_path() / ("travor-exit-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "empty-content");
    struct Case {
        const char* name;
        std::string env;
        std::string args;
        int status;
        std::string message;
    };
    const std::string content = std::string("TRAVOR_CONTENT_DIR=") + TRAVOR_CONTENT_DIR;
    const Case cases[] = {
        {"content folder missing", "TRAVOR_CONTENT_DIR=" + (dir / "nowhere").string(),
         "--headless --frames 5", 1, "no content folder at " + (dir / "nowhere").string()},
        {"content without scenes", "TRAVOR_CONTENT_DIR=" + (dir / "empty-content").string(),
         "--headless --frames 5", 1, "the content has no scene list"},
        {"screenshot into a missing folder", content,
         "--frames 5 --screenshot-frame 2 --screenshot " + (dir / "no" / "shot.png").string(), 1,
         "there is no folder " + (dir / "no").string()},
        {"screenshot without a window", content + " DISPLAY= WAYLAND_DISPLAY=",
         "--frames 5 --screenshot-frame 2 --screenshot " + (dir / "shot.png").string(), 1,
         "no display, so no window and no screenshot"},
        {"screenshot past the last frame", content, "--frames 3 --screenshot-frame 4 --screenshot x.png", 2,
         "--screenshot-frame 4 is past --frames 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = dir / "data";
        // The assignments stand before the program's name, so the shell sets them for this one run
        // only. Each run overwrites out.txt, and both streams go there, so the message may come
        // from either.
        std::string command = c.env + " " + TRAVOR_APP_BINARY + " " + c.args +
                              " --sim-clock --log-level error" + " --data-dir " + data.string() + " > " +
                              (dir / "out.txt").string() + " 2>&1";
        int status = std::system(command.c_str());
        std::ifstream in(dir / "out.txt");
        std::stringstream output;
        output << in.rdbuf();
        // WEXITSTATUS means something only after a normal exit, so this check must come first.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.status) << output.str();
        EXPECT_NE(output.str().find(c.message), std::string::npos) << output.str();
        EXPECT_FALSE(fs::exists(data)) << "a refused run made its data folder";
        EXPECT_FALSE(fs::exists(dir / "no"));
        // Clears what a failed case left, so the next one is judged on its own.
        fs::remove_all(data);
    }
    fs::remove_all(dir);
}

}  // namespace
