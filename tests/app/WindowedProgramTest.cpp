/*
 * Runs the real program in a window on a private virtual X server and judges it by its exit
 * status, its log and the pixels of a screenshot it writes. The fixture starts Xvfb and stores its
 * display name, the tests pass that name to the child through Spawn, and WaitFor polls the log or
 * the child's exit. One test closes the window through XClient as a window manager would; the
 * other lets the program end by its frame limit. Both start a new server and try again, up to
 * three runs, if the program came up headless.
 */
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Bitmap.h"

namespace {

namespace fs = std::filesystem;

// Waits for a condition, polling; a generous bound keeps a broken run from hanging the suite.
bool WaitFor(const std::function<bool()>& done, std::chrono::seconds bound = std::chrono::seconds(60)) {
    const auto end = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // One last look, so that a condition met during the final sleep still counts.
    return done();
}

// Starts a program with its standard output and error in logPath and the env entries added to the
// inherited environment. The parent gets the pid, or -1 if the fork failed, and must reap the
// child; a program that cannot be executed shows up as exit status 127.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& logPath) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    // Truncating drops the lines of an earlier attempt, which the callers' log searches would
    // otherwise match.
    const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (log >= 0) {
        ::dup2(log, 1);
        ::dup2(log, 2);
    }
    // putenv keeps the pointer instead of copying the string; the strings live long enough, since
    // the child leaves this function only through exec or _exit.
    for (const auto& e : env) ::putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
}

// The X calls a window manager makes to close a window, loaded at run time so the tests
// need no X library at link time.
struct XClient {
    void* lib = nullptr;
    decltype(&XOpenDisplay) openDisplay = nullptr;
    decltype(&XCloseDisplay) closeDisplay = nullptr;
    decltype(&XQueryTree) queryTree = nullptr;
    decltype(&XFetchName) fetchName = nullptr;
    decltype(&XFree) free = nullptr;
    decltype(&XInternAtom) internAtom = nullptr;
    decltype(&XSendEvent) sendEvent = nullptr;
    decltype(&XFlush) flush = nullptr;

    bool Load() {
        lib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return false;
        openDisplay = reinterpret_cast<decltype(openDisplay)>(::dlsym(lib, "XOpenDisplay"));
        closeDisplay = reinterpret_cast<decltype(closeDisplay)>(::dlsym(lib, "XCloseDisplay"));
        queryTree = reinterpret_cast<decltype(queryTree)>(::dlsym(lib, "XQueryTree"));
        fetchName = reinterpret_cast<decltype(fetchName)>(::dlsym(lib, "XFetchName"));
        free = reinterpret_cast<decltype(free)>(::dlsym(lib, "XFree"));
        internAtom = reinterpret_cast<decltype(internAtom)>(::dlsym(lib, "XInternAtom"));
        sendEvent = reinterpret_cast<decltype(sendEvent)>(::dlsym(lib, "XSendEvent"));
        flush = reinterpret_cast<decltype(flush)>(::dlsym(lib, "XFlush"));
        return openDisplay && closeDisplay && queryTree && fetchName && free && internAtom && sendEvent &&
               flush;
    }

    ::Window FindByName(Display* display, ::Window under, const std::string& name) {
        // Depth-first search: the window itself is compared first, then its children in turn. 0
        // means no match, and is also the result for a window that can no longer be queried.
        char* title = nullptr;
        if (fetchName(display, under, &title) && title) {
            const bool match = name == title;
            free(title);
            if (match) return under;
        }
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!queryTree(display, under, &root, &parent, &children, &count)) return 0;
        ::Window found = 0;
        for (unsigned i = 0; i < count && !found; ++i) found = FindByName(display, children[i], name);
        if (children) free(children);
        return found;
    }

    // WM_DELETE_WINDOW, as the close button of a window manager sends it.
    bool Close(const std::string& displayName, const std::string& title) {
        // Returns whether a window with the title was found and sent the request, not whether it
        // has closed. Each call opens its own connection, so it can be repeated after a failure.
        Display* display = openDisplay(displayName.c_str());
        if (!display) return false;
        const ::Window window = FindByName(display, DefaultRootWindow(display), title);
        if (window) {
            XEvent event;
            std::memset(&event, 0, sizeof event);
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = internAtom(display, "WM_PROTOCOLS", False);
            event.xclient.format = 32;
            // Format 32 means the data are read as longs, with the protocol atom in the first and
            // a time stamp in the second.
            event.xclient.data.l[0] = static_cast<long>(internAtom(display, "WM_DELETE_WINDOW", False));
            event.xclient.data.l[1] = CurrentTime;
            // With an empty event mask the X server delivers the event to the client that created
            // the window, here the program.
            sendEvent(display, window, False, NoEventMask, &event);
            flush(display);
        }
        closeDisplay(display);
        return window != 0;
    }
};

std::string ReadFile(const fs::path& path) {
    // A file that does not exist yet reads as an empty string, so callers may poll a log before
    // the child has created it.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class WindowedProgram : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("travor-window-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // A skip here leaves out the test body, but TearDown still runs and stops a server that
        // was started.
        if (!x.Load()) GTEST_SKIP() << "no X client library";
        if (!StartXvfb()) GTEST_SKIP() << "Xvfb (package xvfb) did not start";
    }

    // A virtual X server on a free display; it writes the display number it took to the pipe.
    bool StartXvfb() {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        xvfb = ::fork();
        if (xvfb == 0) {
            ::close(fds[0]);
            const int log = ::open((dir / "xvfb.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (log >= 0) ::dup2(log, 2);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                     "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        char buffer[32] = {};
        // Blocks until the server reports its number. If the server exits first, read returns 0,
        // because the parent has closed its own copy of the write end.
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer - 1);
        ::close(fds[0]);
        if (n <= 0) return false;
        // For example "99\n" becomes ":99" once the trailing newline is stripped.
        display = ":" + std::string(buffer, static_cast<size_t>(n));
        while (!display.empty() && (display.back() == '\n' || display.back() == ' ')) display.pop_back();
        // The server names its display before it takes clients; on a busy machine the program
        // would find no server yet and run headless.
        return WaitFor(
            [&] {
                Display* probe = x.openDisplay(display.c_str());
                if (probe) x.closeDisplay(probe);
                return probe != nullptr;
            },
            std::chrono::seconds(20));
    }

    void StopXvfb() {
        if (xvfb > 0) {
            ::kill(xvfb, SIGTERM);
            ::waitpid(xvfb, nullptr, 0);
            // With the pid cleared, a second call does nothing.
            xvfb = -1;
        }
    }

    void TearDown() override {
        if (app > 0) {
            ::kill(app, SIGKILL);
            ::waitpid(app, nullptr, 0);
        }
        StopXvfb();
        fs::remove_all(dir);
    }

    fs::path dir;
    XClient x;
    pid_t xvfb = -1;
    pid_t app = -1;
    std::string display;
};

}  // namespace

TEST_F(WindowedProgram, ShowsTheFirstSceneAndQuitsCleanlyWhenTheWindowIsClosed) {
    const fs::path shot = dir / "first-scene.png";
    const fs::path log = dir / "app.log";
    // A fresh X server now and then refuses every client (SDL then reports x11 as not available
    // and the program runs headless): start a new server and the program again, a few times.
    bool written = false;
    for (int attempt = 0; attempt < 3 && !written; ++attempt) {
        app = Spawn({TRAVOR_APP_BINARY, "--log-level", "info", "--screenshot", shot.string(),
                     "--screenshot-frame", "3", "--data-dir", (dir / "data").string()},
                    {"DISPLAY=" + display, "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11"}, log.string());
        ASSERT_GT(app, 0);
        // Either line settles the attempt; without the second, a headless run would use up the
        // whole minute.
        ASSERT_TRUE(WaitFor([&] {
            const std::string text = ReadFile(log);
            return text.find("written to " + shot.string()) != std::string::npos ||
                   text.find("running headless") != std::string::npos;
        })) << ReadFile(log);
        written = ReadFile(log).find("written to " + shot.string()) != std::string::npos;
        if (!written) {
            ::kill(app, SIGKILL);
            ::waitpid(app, nullptr, 0);
            app = -1;
            // The restart may change display, which is why the environment is built anew for each
            // attempt.
            StopXvfb();
            ASSERT_TRUE(StartXvfb()) << "Xvfb did not start again";
        }
    }
    ASSERT_TRUE(written) << ReadFile(log);
    ASSERT_TRUE(WaitFor([&] { return x.Close(display, "Travor Race"); })) << "no window named Travor Race";

    // A close that arrives while the window is still being set up can be dropped by the window
    // system: ask again every half second until the program has ended.
    int status = -1;
    ASSERT_TRUE(WaitFor([&] {
        // One pass of the outer poll lasts about 25 x 20 ms = 0.5 s, which sets the pace of the
        // repeated close requests.
        for (int i = 0; i < 25; ++i) {
            if (::waitpid(app, &status, WNOHANG) == app) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        x.Close(display, "Travor Race");
        return false;
    })) << "still running after the close";
    app = -1;
    ASSERT_TRUE(WIFEXITED(status)) << ReadFile(log);
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFile(log);

    const std::string output = ReadFile(log);
    EXPECT_NE(output.find("on x11"), std::string::npos) << output;
    // The first scene's camera clears to its background colour.
    const Engine::Bitmap image = Engine::Bitmap::Load(shot.string());
    ASSERT_FALSE(image.Empty());
    EXPECT_EQ(image.Width(), 540);
    EXPECT_EQ(image.Height(), 960);
    for (auto [px, py] : {std::pair{0, 0}, {539, 959}, {270, 480}}) {
        const glm::u8vec4 p = image.PixelAt(px, py);
        // 0.19 * 255 = 48.45, so red values from 47 to 50 pass; the margin absorbs rounding.
        EXPECT_NEAR(p.r, 0.19 * 255, 2) << px << "," << py;
        EXPECT_NEAR(p.g, 0.30 * 255, 2) << px << "," << py;
        EXPECT_NEAR(p.b, 0.47 * 255, 2) << px << "," << py;
    }
}

// An unattended race in the window, shot mid-race: the classic town's sky across the top row,
// the player's runner (its skin's first colour, lit) around the middle of the view.
TEST_F(WindowedProgram, AnAutoplayedRaceShowsTheClassicSkyAndTheRunner) {
    const fs::path shot = dir / "race.png";
    const fs::path log = dir / "race.log";
    int status = -1;
    bool written = false;
    for (int attempt = 0; attempt < 3 && !written; ++attempt) {
        fs::remove_all(dir / "data");
        // The frame limit lies just past the screenshot frame, so the program ends by itself soon
        // after the picture.
        app = Spawn({TRAVOR_APP_BINARY, "--autoplay", "--seed", "3", "--sim-clock", "--screenshot",
                     shot.string(), "--screenshot-frame", "900", "--frames", "901", "--log-level", "info",
                     "--data-dir", (dir / "data").string()},
                    {"DISPLAY=" + display, "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11"}, log.string());
        ASSERT_GT(app, 0);
        ASSERT_TRUE(
            WaitFor([&] { return ::waitpid(app, &status, WNOHANG) == app; }, std::chrono::seconds(240)))
            << ReadFile(log);
        app = -1;
        written = ReadFile(log).find("written to " + shot.string()) != std::string::npos;
        if (!written && ReadFile(log).find("running headless") != std::string::npos) {
            StopXvfb();
            ASSERT_TRUE(StartXvfb()) << "Xvfb did not start again";
            continue;
        }
        // A failure other than a headless start is not retried; the assertions below report it.
        break;
    }
    ASSERT_TRUE(written) << ReadFile(log);
    ASSERT_TRUE(WIFEXITED(status)) << ReadFile(log);
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFile(log);

    const Engine::Bitmap image = Engine::Bitmap::Load(shot.string());
    ASSERT_FALSE(image.Empty());
    auto rgb = [&](int px, int py) { return glm::vec3(image.PixelAt(px, py)) / 255.0f; };
    // The classic town (Palettes/Town0): the sky's top colour.
    const glm::vec3 skyTop(0.35f, 0.6f, 0.92f);
    int top = 0;
    for (int px = 0; px < image.Width(); ++px)
        if (glm::length(rgb(px, 0) - skyTop) < 0.03f) ++top;
    // At a width of 540 this needs more than 486 matching pixels, leaving room for something that
    // covers part of the row.
    EXPECT_GT(top, image.Width() * 9 / 10) << "top row mostly the sky's top colour";
    // Somewhere in the middle third, the runner's orange (0.95, 0.6, 0.1) under the sun.
    int runner = 0;
    // For a 540 x 960 picture this covers columns 180 to 359 and rows 320 to 799.
    for (int py = image.Height() / 3; py < image.Height() * 5 / 6; ++py)
        for (int px = image.Width() / 3; px < image.Width() * 2 / 3; ++px) {
            const glm::vec3 c = rgb(px, py);
            // Ratios to red cancel the brightness: the full colour gives 0.6 / 0.95 = 0.63 and 0.1
            // / 0.95 = 0.11, and so does a half-lit shade. The sky's 0.6 / 0.35 = 1.71 fails. The
            // red test comes first, which also keeps the divisions away from zero.
            if (c.r > 0.3f && std::abs(c.g / c.r - 0.63f) < 0.1f && c.b / c.r < 0.25f) ++runner;
        }
    EXPECT_GT(runner, 500) << "the runner near the centre";
}
