#pragma once
#include <csignal>
#include <functional>
#include <string>

namespace Engine {

// Application state: focus, pause and quit, with listeners besides the component callbacks,
// plus the folders and settings the program hands the engine.
class Application {
public:
    static bool isPlaying();  // between EngineLoop::Initialize and the end of the quit
    static bool isFocused();
    // Changes focus at once: OnApplicationFocus on active, enabled components (hierarchy
    // order), then the focus listeners. No-op when unchanged.
    static void SetFocus(bool hasFocus);
    static bool isPaused();
    static void SetPause(bool paused);

    // Asks the loop to quit at the end of the current frame: a focus loss first (so what is
    // flushed at focus loss is flushed at quit), then OnApplicationQuit and the quitting listeners.
    static void Quit();
    static bool isQuitRequested();
    // SIGINT, SIGTERM and SIGHUP set a flag that the loop turns into Quit() at its next frame.
    static void InstallSignalHandlers();

    // Listener ids are for RemoveListener; listeners run on the main thread.
    static int AddFocusListener(std::function<void(bool)> listener);
    static int AddPauseListener(std::function<void(bool)> listener);
    static int AddQuittingListener(std::function<void()> listener);
    static void RemoveListener(int id);

    // The program's name as the player sees it (window title, messages); empty until the
    // program names itself.
    static const std::string& productName();
    static void SetProductName(std::string name);
    // The player's data folder (created by the program with mode 0700).
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // Folder that overlays the built-in resources (empty: none).
    static const std::string& resourcesPath();
    static void SetResourcesPath(std::string path);
    // Frames per second the loop paces to on a real clock; -1: the default (60).
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool isHeadless();
    static void SetHeadless(bool headless);
    // The program's --log-level (quiet, error, warning, info).
    static const std::string& logLevel();
    static void SetLogLevel(std::string level);

private:
    friend class EngineLoop;
    static void ResetForRun();
    static void SetPlaying(bool playing);
    static bool TakeSignalQuit();
    static void RunQuitSequence();
    static void ClearQuitRequest();
};

}  // namespace Engine
