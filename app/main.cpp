#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/LogLevelFilter.h"
#include "app/Options.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/EngineLoop.h"
#include "engine/IWindow.h"
#include "engine/RealClockSource.h"
#include "engine/SceneManager.h"
#include "engine/SimulatedClockSource.h"
#include "engine/ThreadPool.h"

namespace {

// Creates every missing folder of `path` (new ones with mode 0700). False when it cannot.
bool MakeDataDir(const std::string& path, std::string& error) {
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty()) continue;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            error = partial + ": " + std::strerror(errno);
            return false;
        }
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = path + " is not a folder";
        return false;
    }
    return true;
}

// The desktop window comes with the renderer; until then every run is headless.
std::unique_ptr<Engine::IWindow> CreateWindowIfPossible(bool headless) {
    if (headless) return nullptr;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) return nullptr;
    return nullptr;
}

void RegisterScenes() {
    // The first scene; its content (registry, migration, splash) is loaded from content/ later.
    Engine::SceneManager::RegisterScene(0, "Start", [](Engine::Scene&) {});
}

}  // namespace

int main(int argc, char** argv) {
    Engine::MarkMainThread();
    std::vector<std::string> args(argv + 1, argv + argc);
    TravorRace::ParseResult parsed = TravorRace::ParseOptions(args);
    if (!parsed.ok) {
        std::fprintf(stderr, "travor-race: %s\n%s\n", parsed.error.c_str(), TravorRace::Usage().c_str());
        return 2;
    }
    const TravorRace::Options& options = parsed.options;
    if (options.help) {
        std::printf("%s\n", TravorRace::Usage().c_str());
        return 0;
    }

    Engine::Application::SetLogLevel(options.logLevel);
    TravorRace::ApplyLogLevel(options.logLevel);

    std::string dataDir = options.dataDir.empty() ? TravorRace::DefaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))
                                                  : options.dataDir;
    if (dataDir.empty()) {
        std::fprintf(stderr, "travor-race: no data folder: set HOME or pass --data-dir\n");
        return 1;
    }
    std::string error;
    if (!MakeDataDir(dataDir, error)) {
        std::fprintf(stderr, "travor-race: cannot use the data folder: %s\n", error.c_str());
        return 1;
    }
    Engine::Application::SetPersistentDataPath(dataDir);
    Engine::Application::SetResourcesPath(options.resourcesDir);

    std::unique_ptr<Engine::IWindow> window = CreateWindowIfPossible(options.headless);
    Engine::Application::SetHeadless(window == nullptr);
    Engine::EngineLoop::SetWindow(window.get());

    Engine::Application::InstallSignalHandlers();
    RegisterScenes();
    std::shared_ptr<Engine::IClockSource> clock;
    if (options.simClock) {
        clock = std::make_shared<Engine::SimulatedClockSource>();
    } else {
        clock = std::make_shared<Engine::RealClockSource>();
    }
    Engine::EngineLoop::Initialize(clock);

    Engine::EngineLoop::RunLimits limits;
    if (options.frames) limits.maxFrames = *options.frames;
    if (options.seconds) limits.maxSeconds = *options.seconds;
    Engine::EngineLoop::Run(limits);

    Engine::EngineLoop::SetWindow(nullptr);
    Engine::ThreadPool::Shutdown();
    return 0;
}
