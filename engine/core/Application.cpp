/*
 * Keeps one process-wide application state and announces its changes. SetFocus, SetPause and
 * RunQuitSequence share a pattern: store or check the state, call the active components, then call
 * the matching listeners, each call wrapped in Guarded. A quit is only requested here, by a flag
 * from Quit or from the signal handler, and the sequence itself runs when the loop asks for it.
 */
#include "engine/core/Application.h"

#include <csignal>
#include <vector>

#include "engine/core/Transform.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"

namespace Engine {
namespace {
// The Add methods fill exactly one of the three callbacks, and the dispatch loops skip empty ones.
// One list and one id counter therefore serve all three kinds, and RemoveListener needs no kind.
struct Listener {
    int id;
    std::function<void(bool)> onFocus;
    std::function<void(bool)> onPause;
    std::function<void()> onQuit;
};
struct AppState {
    bool playing = false;
    bool focused = true;
    bool paused = false;
    bool quitRequested = false;
    std::string productName;
    std::string dataPath;
    std::string resourcesPath;
    int targetFrameRate = -1;
    bool headless = true;
    std::string logLevel = "info";
};
AppState g_app;
// Never destroyed: listeners owned by statics (clocks, facades) remove themselves during exit,
// after ordinary statics of this file may already be gone.
std::vector<Listener>& Listeners() {
    static auto* listeners = new std::vector<Listener>();
    return *listeners;
}
int g_nextId = 1;
// A signal handler may safely do little more than write a flag of this type, so the handler stores
// 1 and TakeSignalQuit picks it up later.
volatile std::sig_atomic_t g_signalQuit = 0;

extern "C" void OnQuitSignal(int) {
    g_signalQuit = 1;
}

// Active, enabled components in hierarchy order (transforms have no callbacks).
std::vector<Ref<Component>> ActiveComponents() {
    // A snapshot, so callbacks may change the hierarchy while it is walked. Callers test each
    // reference and its enabled state again before the call, because an earlier callback can
    // disable or destroy a later component.
    std::vector<Ref<Component>> list;
    for (Component* c : FindObjectsOfType<Component>(false))
        if (c->isActiveAndEnabled() && !dynamic_cast<Transform*>(c)) list.emplace_back(c);
    return list;
}
}  // namespace

bool Application::isPlaying() {
    return g_app.playing;
}
bool Application::isFocused() {
    return g_app.focused;
}

void Application::SetFocus(bool hasFocus) {
    if (g_app.focused == hasFocus) return;
    // Stored before anyone is told, so callbacks already read the new value and a nested SetFocus
    // with the same value returns at once.
    g_app.focused = hasFocus;
    for (auto& ref : ActiveComponents())
        if (ref && ref->isActiveAndEnabled())
            Guarded("OnApplicationFocus", [&] { ref->OnApplicationFocus(hasFocus); });
    // Iterates over a copy, so a listener may add or remove listeners. One removed during the loop
    // is still called this time; one added waits for the next change.
    auto listeners = Listeners();
    for (auto& l : listeners)
        if (l.onFocus) Guarded("a focus listener", [&] { l.onFocus(hasFocus); });
}

bool Application::isPaused() {
    return g_app.paused;
}

void Application::SetPause(bool paused) {
    if (g_app.paused == paused) return;
    // Same order as SetFocus: the value first, then components, then a copy of the listeners.
    g_app.paused = paused;
    for (auto& ref : ActiveComponents())
        if (ref && ref->isActiveAndEnabled())
            Guarded("OnApplicationPause", [&] { ref->OnApplicationPause(paused); });
    auto listeners = Listeners();
    for (auto& l : listeners)
        if (l.onPause) Guarded("a pause listener", [&] { l.onPause(paused); });
}

void Application::Quit() {
    g_app.quitRequested = true;
}
bool Application::isQuitRequested() {
    return g_app.quitRequested;
}

void Application::InstallSignalHandlers() {
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
    // A closed terminal quits through the same sequence as an interrupt.
    std::signal(SIGHUP, OnQuitSignal);
}

int Application::AddFocusListener(std::function<void(bool)> listener) {
    int id = g_nextId++;
    Listeners().push_back(Listener{id, std::move(listener), {}, {}});
    return id;
}
int Application::AddPauseListener(std::function<void(bool)> listener) {
    int id = g_nextId++;
    Listeners().push_back(Listener{id, {}, std::move(listener), {}});
    return id;
}
int Application::AddQuittingListener(std::function<void()> listener) {
    int id = g_nextId++;
    Listeners().push_back(Listener{id, {}, {}, std::move(listener)});
    return id;
}
void Application::RemoveListener(int id) {
    // An unknown or already removed id matches nothing and is harmless.
    std::erase_if(Listeners(), [id](const Listener& l) { return l.id == id; });
}

const std::string& Application::productName() {
    return g_app.productName;
}
void Application::SetProductName(std::string name) {
    g_app.productName = std::move(name);
}
const std::string& Application::persistentDataPath() {
    return g_app.dataPath;
}
void Application::SetPersistentDataPath(std::string path) {
    g_app.dataPath = std::move(path);
}
const std::string& Application::resourcesPath() {
    return g_app.resourcesPath;
}
void Application::SetResourcesPath(std::string path) {
    g_app.resourcesPath = std::move(path);
}
int Application::targetFrameRate() {
    return g_app.targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    // Zero and negative rates all become -1: 0 gives -1, while 30 stays 30.
    g_app.targetFrameRate = fps <= 0 ? -1 : fps;
}
bool Application::isHeadless() {
    return g_app.headless;
}
void Application::SetHeadless(bool headless) {
    g_app.headless = headless;
}
const std::string& Application::logLevel() {
    return g_app.logLevel;
}
void Application::SetLogLevel(std::string level) {
    g_app.logLevel = std::move(level);
}

// Clears only what a previous run may have left behind; listeners, paths and settings stay.
void Application::ResetForRun() {
    g_app.focused = true;
    g_app.paused = false;
    g_app.quitRequested = false;
    g_signalQuit = 0;
}

void Application::SetPlaying(bool playing) {
    g_app.playing = playing;
}

bool Application::TakeSignalQuit() {
    // Reading consumes the flag, so several signals arriving between two polls count as one.
    if (!g_signalQuit) return false;
    g_signalQuit = 0;
    return true;
}

void Application::RunQuitSequence() {
    if (!g_app.playing) return;
    // Does nothing when focus is already lost, so focus callbacks are not repeated. The component
    // list below is gathered afterwards and leaves out those that the focus loss disabled.
    SetFocus(false);
    for (auto& ref : ActiveComponents())
        if (ref && ref->isActiveAndEnabled()) Guarded("OnApplicationQuit", [&] { ref->OnApplicationQuit(); });
    auto listeners = Listeners();
    for (auto& l : listeners)
        if (l.onQuit) Guarded("a quitting listener", [&] { l.onQuit(); });
    // Cleared last: isPlaying() stays true during the quit callbacks, and a later call of this
    // method returns at the top.
    g_app.playing = false;
}

void Application::ClearQuitRequest() {
    g_app.quitRequested = false;
}

}  // namespace Engine
