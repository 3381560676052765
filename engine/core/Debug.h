#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

// The engine's log channels.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// The engine's log. Every channel may be written from any thread; listeners are
// called on the writing thread, in the order they were added, with no lock held.
// Rich-text tags are passed through untouched. The desktop build also prints to stderr.
//
// A line written by a listener while it handles a line (on the same thread) is
// printed but not handed to the listeners again, so a listener that logs can
// neither deadlock nor recurse without end. A listener removed while another
// thread is delivering a line may still receive that one line. A listener
// that throws is reported on stderr and skipped; writing a line never throws.
class Debug {
public:
    using Listener =
        std::function<void(LogType type, const std::string& message, const std::string& stackTrace)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(std::string_view message);
    static void Write(LogType type, std::string_view message);

    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Printing to stderr (on by default; tests and the game's --log-level turn it off).
    static void SetPrintToStderr(bool print);
    static bool PrintsToStderr();
};

}  // namespace Engine
