/*
 * Records engine log messages in memory for a test: the constructor silences stderr and registers
 * a listener, which appends to Lines until the destructor removes it and turns stderr on.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/Debug.h"

// Collects the engine log lines written while it lives.
class LogCapture {
public:
    struct Line {
        Engine::LogType Type;
        std::string Message;
    };
    LogCapture() {
        Engine::Debug::SetPrintToStderr(false);
        _id = Engine::Debug::AddListener(
            [this](Engine::LogType type, const std::string& message, const std::string&) { Lines.push_back({type, message}); });
    }
    ~LogCapture() {
        Engine::Debug::RemoveListener(_id);
        Engine::Debug::SetPrintToStderr(true);
    }
    // The listener keeps this object's address, so a copy would share its id and remove it twice.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(Engine::LogType type) const {
        int n = 0;
        for (const Line& line : Lines) n += line.Type == type;
        return n;
    }

    std::vector<Line> Lines;

private:
    int _id = 0;
};
