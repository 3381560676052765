#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"

namespace Engine {

// Records every line of the engine's log while it lives, from any thread, and
// by default keeps them off stderr. Meant for tests; captures nest.
class LogCapture {
public:
    struct Line {
        LogType Type;
        std::string Message;
    };

    explicit LogCapture(bool silenceStderr = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    std::vector<std::string> Messages(LogType type) const;
    int Count(LogType type) const;
    // Lines of this type whose message contains the fragment.
    int Count(LogType type, std::string_view fragment) const;
    void Clear();

private:
    struct State;
    // Shared with the listener, which may outlive the capture by one line.
    std::shared_ptr<State> _state;
    int _listenerId;
    bool _restorePrint;
};

}  // namespace Engine
