/*
 * Sends log messages to stderr and to registered listeners. The four logging calls differ just in
 * the type they pass to Write, which copies the listener list and the print switch under the lock
 * and then works without it. A listener may therefore log, add or remove listeners itself without
 * a deadlock.
 */
#include "engine/Debug.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine {
namespace {
std::mutex g_lock;
std::vector<std::pair<int, Debug::Listener>> g_listeners;
int g_nextId = 1;
bool g_print = true;
}  // namespace

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }
void Debug::LogException(std::string_view message) { Write(LogType::Exception, message); }

void Debug::Write(LogType type, std::string_view message) {
    std::vector<std::pair<int, Listener>> listeners;
    bool print;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        listeners = g_listeners;
        print = g_print;
    }
    std::string text(message);
    if (print) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    // Runs on the thread that logged. As this is a copy, a listener removed by another thread
    // meanwhile may still get this message.
    for (auto& entry : listeners) entry.second(type, text, std::string());
}

int Debug::AddListener(Listener listener) {
    std::lock_guard<std::mutex> guard(g_lock);
    int id = g_nextId++;
    g_listeners.emplace_back(id, std::move(listener));
    return id;
}

void Debug::RemoveListener(int id) {
    std::lock_guard<std::mutex> guard(g_lock);
    // An unknown id removes nothing. Ids count upwards and are not handed out again.
    std::erase_if(g_listeners, [id](const auto& entry) { return entry.first == id; });
}

void Debug::SetPrintToStderr(bool print) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_print = print;
}

}  // namespace Engine
