#pragma once
#include <exception>
#include <string>

#include "engine/core/Debug.h"

namespace Engine {

// Runs a callback whose failure must go no further: an exception it throws is written on the
// exception channel as message() + ": " + what(), or message() + unknownEnd when it is not a
// std::exception. The message is only built when something was thrown. False when it threw.
template <class F, class Message>
bool GuardedCall(F&& f, Message&& message, const char* unknownEnd = "") {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Debug::LogException(std::string(message()) + ": " + e.what());
    } catch (...) {
        Debug::LogException(std::string(message()) + unknownEnd);
    }
    return false;
}

// Runs one engine callback: "Exception in <what>", so one failing component, hook or listener
// never stops the frame. False when it threw.
template <class F>
bool Guarded(const char* what, F&& f) {
    return GuardedCall(f, [what] { return std::string("Exception in ") + what; });
}

// The text of a caught exception: its what(), or "unknown exception"; "no exception" for null.
inline std::string DescribeException(std::exception_ptr exception) {
    if (!exception) return "no exception";
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace Engine
