/*
 * Offers stateless logging calls in pairs, one with an emitter id and one without, so callers need
 * no logger instance. The severity is fixed by the method name, and the location of the call
 * travels along as a defaulted last argument.
 */
#pragma once
#include <exception>
#include <string_view>
#include "foundation/logging/CallerLocation.h"

#include "foundation/logging/ZarLogger.h"

namespace Zarvex::Logging {

// The static logging facade of every package; each call ends in ZarLogger::LogWithSeverity.
class ZarLog {
public:
    using Here = CallerLocation;

    // A default argument is evaluated where the call is written, so it describes the calling code.
    // A wrapper around these methods has to take and pass on its own caller, or its own name is
    // what inference sees.
    static void Verbose(std::string_view message, const Here& caller = Here::current());
    // Passing std::nullopt as the id is the same as using the overload without one.
    static void Verbose(EmitterId id, std::string_view message, const Here& caller = Here::current());
    static void Info(std::string_view message, const Here& caller = Here::current());
    static void Info(EmitterId id, std::string_view message, const Here& caller = Here::current());
    static void Debug(std::string_view message, const Here& caller = Here::current());
    static void Debug(EmitterId id, std::string_view message, const Here& caller = Here::current());
    static void Warning(std::string_view message, const Here& caller = Here::current());
    static void Warning(EmitterId id, std::string_view message, const Here& caller = Here::current());
    static void Error(std::string_view message, const Here& caller = Here::current());
    static void Error(EmitterId id, std::string_view message, const Here& caller = Here::current());
    // The exception's message at ERROR (not on the exception channel).
    static void Exception(const std::exception& exception, const Here& caller = Here::current());
    static void Exception(EmitterId id, const std::exception& exception,
                          const Here& caller = Here::current());
    static void Exception(EmitterId id, const std::exception_ptr& exception,
                          const Here& caller = Here::current());
};

}  // namespace Zarvex::Logging
