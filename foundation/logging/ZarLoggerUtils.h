#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include "foundation/logging/CallerLocation.h"

namespace Zarvex::Logging {

// Emitter-id inference for lines logged without an id. The calling frame is the
// source location of the public logging call, so no stack walking is needed.
class ZarLoggerUtils {
public:
    // type hash -> emitter id (absent when none was found); filled by the stack-frame inference.
    static std::unordered_map<std::size_t, std::optional<std::string>>& LogEmitterIdByCallingType();

    // Writes the current stack text as an info line, then reads the caller's class name from it.
    static bool TryGetLogEmitterIdFromStacktrace(std::string& id,
                                                 const CallerLocation& caller = CallerLocation::current());
    static bool TryGetLogEmitterIdFromStackFrame(std::string& id, bool fallbackOnTypeName,
                                                 const CallerLocation& caller = CallerLocation::current());

    // The stack text in the engine's form (one "Namespace.Type:Method(args)" frame per line),
    // innermost first, ending with the caller's frame.
    static std::string StackTraceText(const CallerLocation& caller);
    // One frame line in the engine's form, from a compiler function signature.
    static std::string FrameLine(std::string_view functionSignature);
    // The parsing half of the stack-trace inference.
    static bool TryGetLogEmitterIdFromStacktraceText(std::string_view stackTrace, std::string& id);
    // The caller's declaring type, namespace-qualified with dots ("" for a free function without namespace).
    static std::string DeclaringTypeName(std::string_view functionSignature);
};

}  // namespace Zarvex::Logging
