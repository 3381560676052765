#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"

namespace TestSupport {

// Records every engine log line as "<channel>: <message>" while alive, with stderr silenced.
class LogTranscript {
public:
    LogTranscript() {
        Engine::Debug::SetPrintToStderr(false);
        // The listener holds the lines, not the transcript: a line written on another thread
        // may reach it after the transcript is gone.
        _id = Engine::Debug::AddListener(
            [state = _state](Engine::LogType type, const std::string& message, const std::string&) {
                std::lock_guard<std::mutex> guard(state->lock);
                state->lines.push_back(std::string(Name(type)) + ": " + message);
            });
    }
    ~LogTranscript() {
        Engine::Debug::RemoveListener(_id);
        Engine::Debug::SetPrintToStderr(true);
    }
    LogTranscript(const LogTranscript&) = delete;
    LogTranscript& operator=(const LogTranscript&) = delete;

    std::vector<std::string> Lines() const {
        std::lock_guard<std::mutex> guard(_state->lock);
        return _state->lines;
    }
    // How many recorded lines hold the fragment.
    int CountLines(std::string_view fragment) const {
        std::lock_guard<std::mutex> guard(_state->lock);
        int n = 0;
        for (const auto& line : _state->lines)
            if (line.find(fragment) != std::string::npos) ++n;
        return n;
    }
    bool AnyLineHas(std::string_view fragment) const { return CountLines(fragment) > 0; }

    // Lines recorded since the last Take, then forgets them.
    std::vector<std::string> Take() {
        std::lock_guard<std::mutex> guard(_state->lock);
        auto lines = std::move(_state->lines);
        _state->lines.clear();
        return lines;
    }

    static const char* Name(Engine::LogType type) {
        switch (type) {
            case Engine::LogType::Error:
                return "error";
            case Engine::LogType::Assert:
                return "assert";
            case Engine::LogType::Warning:
                return "warning";
            case Engine::LogType::Log:
                return "info";
            case Engine::LogType::Exception:
                return "exception";
        }
        return "?";
    }

private:
    struct State {
        std::mutex lock;
        std::vector<std::string> lines;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
    int _id = 0;
};

}  // namespace TestSupport
