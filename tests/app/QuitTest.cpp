/*
 * Runs the program as a child process, sends it a termination signal while its backend's host name
 * is being looked up, and checks that it exits with status 0 within 20 s. SetUp writes a settings
 * overlay naming the backend, Start launches the program with that overlay and the resolver's
 * marker file, LookupHangs waits for the marker, and the signal follows. The fixture keeps the
 * child's pid in app, which returns to -1 once WaitForExit has reaped the child.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The game, headless on the real clock, with its backend behind a host name whose lookup
// hangs (the preloaded resolver holds it for 30 s).
class QuitDuringLookup : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // Both the process id and the signal number are in the name, so the signal cases can run
        // in parallel without sharing files.
        dir = fs::temp_directory_path() /
              ("travor-quit-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()));
        fs::remove_all(dir);
        fs::create_directories(dir / "overlay");
        std::ofstream(dir / "overlay" / "ZarLoginSettings.json")
            << R"({"_baseUrl": "https://backend.hang.invalid/"})";
    }
    void TearDown() override {
        // A pid is left here only if the child was not reaped; kill with -1 would reach every
        // process the user may signal.
        if (app > 0) {
            ::kill(app, SIGKILL);
            ::waitpid(app, nullptr, 0);
        }
        fs::remove_all(dir);
    }

    void Start() {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            // Dropped because new values are appended below, and with two entries of one name a
            // lookup could find the inherited one.
            if (entry.rfind("ASAN_OPTIONS=", 0) == 0 || entry.rfind("LD_PRELOAD=", 0) == 0) continue;
            env.push_back(entry);
        }
        const char* asan = std::getenv("ASAN_OPTIONS");
        // The preloaded resolver comes before the sanitizer's runtime in the library list.
        env.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                      "verify_asan_link_order=0");
        env.push_back(std::string("LD_PRELOAD=") + TRAVOR_HANG_RESOLVER);
        env.push_back("TRAVOR_HANG_RESOLVER_MARK=" + (dir / "lookups").string());
        env.push_back(std::string("TRAVOR_CONTENT_DIR=") + TRAVOR_CONTENT_DIR);
        std::vector<std::string> args = {TRAVOR_APP_BINARY, "--headless",
                                         "--seconds",       "120",
                                         "--log-level",     "quiet",
                                         "--data-dir",      (dir / "data").string(),
                                         "--resources",     (dir / "overlay").string()};
        // The pointers refer into args and env, so neither vector may change from here until the
        // spawn.
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        ASSERT_EQ(::posix_spawn(&app, TRAVOR_APP_BINARY, nullptr, nullptr, argv.data(), envp.data()), 0);
    }

    bool LookupHangs() {
        for (auto until = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < until;) {
            std::error_code error;
            if (fs::exists(dir / "lookups") && fs::file_size(dir / "lookups", error) > 0) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    // The exit status, or -1 when the program is still running after `limit`.
    int WaitForExit(std::chrono::seconds limit) {
        for (auto until = std::chrono::steady_clock::now() + limit;
             std::chrono::steady_clock::now() < until;) {
            int status = 0;
            if (::waitpid(app, &status, WNOHANG) == app) {
                // The pid is reaped and may be reused, so TearDown must not kill it.
                app = -1;
                // Death by an unhandled SIGTERM gives 128 + 15 = 143, so the test can tell it from
                // an exit with status 0.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(5ms);
        }
        return -1;
    }

    fs::path dir;
    pid_t app = -1;
};

// A quit that waited for the lookup would last its 30 s; the bound leaves room for a loaded
// machine and a sanitizer build without coming near it.
TEST_P(QuitDuringLookup, EndsTheProgramCleanlyAtOnce) {
    Start();
    ASSERT_TRUE(LookupHangs());
    ::kill(app, GetParam());
    EXPECT_EQ(WaitForExit(20s), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitDuringLookup, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM  ? "SIGTERM"
                                                : info.param == SIGINT ? "SIGINT"
                                                                       : "SIGHUP");
                         });

}  // namespace
