/*
 * Collects log lines through a Debug listener into a mutex-guarded list and hands out copies of
 * them. The constructor saves the stderr setting and the destructor puts it back, so nested
 * captures must end in reverse order of creation.
 */
#include "engine/core/LogCapture.h"

#include <mutex>

namespace Engine {

struct LogCapture::State {
    mutable std::mutex Lock;
    std::vector<Line> Lines;
};

LogCapture::LogCapture(bool silenceStderr) : _state(std::make_shared<State>()) {
    // Read before silencing, or the destructor would restore false and leave stderr off.
    _restorePrint = Debug::PrintsToStderr();
    if (silenceStderr) Debug::SetPrintToStderr(false);
    _listenerId =
        Debug::AddListener([state = _state](LogType type, const std::string& message, const std::string&) {
            std::lock_guard<std::mutex> guard(state->Lock);
            state->Lines.push_back({type, message});
        });
}

LogCapture::~LogCapture() {
    Debug::RemoveListener(_listenerId);
    Debug::SetPrintToStderr(_restorePrint);
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard<std::mutex> guard(_state->Lock);
    // The copy is made before the guard unlocks, so the caller can walk it while other threads
    // log.
    return _state->Lines;
}

std::vector<std::string> LogCapture::Messages(LogType type) const {
    std::lock_guard<std::mutex> guard(_state->Lock);
    std::vector<std::string> messages;
    for (const auto& line : _state->Lines)
        if (line.Type == type) messages.push_back(line.Message);
    return messages;
}

int LogCapture::Count(LogType type) const {
    // An empty fragment is found in every message, even an empty one.
    return Count(type, {});
}

int LogCapture::Count(LogType type, std::string_view fragment) const {
    std::lock_guard<std::mutex> guard(_state->Lock);
    int count = 0;
    for (const auto& line : _state->Lines)
        if (line.Type == type && line.Message.find(fragment) != std::string::npos) ++count;
    return count;
}

void LogCapture::Clear() {
    std::lock_guard<std::mutex> guard(_state->Lock);
    _state->Lines.clear();
}

}  // namespace Engine
