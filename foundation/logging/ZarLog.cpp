/*
 * Turns each static logging call into one ZarLogger::LogWithSeverity call with a fixed severity.
 * Overloads without an id pass std::nullopt, which leaves the id open to inference there. The
 * caller location is handed on unchanged, since one taken here would name this facade and not the
 * calling code.
 */
#include "foundation/logging/ZarLog.h"

namespace Zarvex::Logging {

void ZarLog::Verbose(std::string_view m, const Here& c) {
    ZarLogger::LogWithSeverity(std::nullopt, LogSeverity::VERBOSE, m, c);
}
void ZarLog::Verbose(EmitterId id, std::string_view m, const Here& c) {
    ZarLogger::LogWithSeverity(id, LogSeverity::VERBOSE, m, c);
}
void ZarLog::Info(std::string_view m, const Here& c) {
    ZarLogger::LogWithSeverity(std::nullopt, LogSeverity::INFO, m, c);
}
void ZarLog::Info(EmitterId id, std::string_view m, const Here& c) {
    ZarLogger::LogWithSeverity(id, LogSeverity::INFO, m, c);
}
void ZarLog::Debug(std::string_view m, const Here& c) {
    ZarLogger::LogWithSeverity(std::nullopt, LogSeverity::DEBUG, m, c);
}
void ZarLog::Debug(EmitterId id, std::string_view m, const Here& c) {
    ZarLogger::LogWithSeverity(id, LogSeverity::DEBUG, m, c);
}
void ZarLog::Warning(std::string_view m, const Here& c) {
    ZarLogger::LogWithSeverity(std::nullopt, LogSeverity::WARNING, m, c);
}
void ZarLog::Warning(EmitterId id, std::string_view m, const Here& c) {
    ZarLogger::LogWithSeverity(id, LogSeverity::WARNING, m, c);
}
void ZarLog::Error(std::string_view m, const Here& c) {
    ZarLogger::LogWithSeverity(std::nullopt, LogSeverity::ERROR, m, c);
}
void ZarLog::Error(EmitterId id, std::string_view m, const Here& c) {
    ZarLogger::LogWithSeverity(id, LogSeverity::ERROR, m, c);
}

// ERROR ends in Engine::Debug::LogError; passing LogSeverity::EXCEPTION would end in LogException
// instead.
void ZarLog::Exception(const std::exception& e, const Here& c) {
    ZarLogger::LogWithSeverity(std::nullopt, LogSeverity::ERROR, e.what(), c);
}
void ZarLog::Exception(EmitterId id, const std::exception& e, const Here& c) {
    ZarLogger::LogWithSeverity(id, LogSeverity::ERROR, e.what(), c);
}
void ZarLog::Exception(EmitterId id, const std::exception_ptr& e, const Here& c) {
    std::string message = "Unknown exception";
    try {
        // An exception_ptr can't be inspected directly, so it is rethrown to reach what(). A null
        // pointer, or a thrown type outside std::exception, leaves the default message.
        if (e) std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        // Copied because the text behind what() may die with the exception once the handler ends.
        message = ex.what();
    } catch (...) {
    }
    ZarLogger::LogWithSeverity(id, LogSeverity::ERROR, message, c);
}

}  // namespace Zarvex::Logging
