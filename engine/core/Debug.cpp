#include "engine/core/Debug.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine {
namespace {
using ListenerList = std::vector<std::pair<int, Debug::Listener>>;

std::mutex g_lock;
// Copy-on-write: a writer takes the current list under the lock and calls it
// without the lock, so listeners may log, add or remove listeners freely.
std::shared_ptr<const ListenerList> g_listeners = std::make_shared<ListenerList>();
int g_nextId = 1;
bool g_print = true;
thread_local bool t_inListener = false;
}  // namespace

void Debug::Log(std::string_view message) {
    Write(LogType::Log, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogType::Error, message);
}
void Debug::LogException(std::string_view message) {
    Write(LogType::Exception, message);
}

void Debug::Write(LogType type, std::string_view message) {
    std::shared_ptr<const ListenerList> listeners;
    bool print;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        listeners = g_listeners;
        print = g_print;
    }
    std::string text(message);
    if (print) {
        // One call per line, so lines from several threads do not interleave.
        std::string line = text + '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    if (t_inListener) return;
    struct Reentry {
        Reentry() { t_inListener = true; }
        ~Reentry() { t_inListener = false; }
    } reentry;
    const std::string noStackTrace;
    for (const auto& entry : *listeners) {
        // Writing a line never throws: a failing listener is reported and skipped.
        try {
            entry.second(type, text, noStackTrace);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Log listener %d failed: %s\n", entry.first, e.what());
        } catch (...) {
            std::fprintf(stderr, "Log listener %d failed\n", entry.first);
        }
    }
}

int Debug::AddListener(Listener listener) {
    std::lock_guard<std::mutex> guard(g_lock);
    int id = g_nextId++;
    auto next = std::make_shared<ListenerList>(*g_listeners);
    next->emplace_back(id, std::move(listener));
    g_listeners = std::move(next);
    return id;
}

void Debug::RemoveListener(int id) {
    std::lock_guard<std::mutex> guard(g_lock);
    auto next = std::make_shared<ListenerList>(*g_listeners);
    std::erase_if(*next, [id](const auto& entry) { return entry.first == id; });
    g_listeners = std::move(next);
}

void Debug::SetPrintToStderr(bool print) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_print = print;
}

bool Debug::PrintsToStderr() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_print;
}

}  // namespace Engine
