/*
 * Keeps a process-wide table from dotted type names to emitter ids, guarded by one mutex; marking
 * a name again replaces its id.
 */
#include "foundation/logging/LogEmitterAttribute.h"

#include <map>
#include <mutex>

namespace Zarvex::Logging {
namespace {
std::mutex g_lock;
// The table is built at first use, and std::less<> lets IdOf search by string_view without
// building a std::string.
std::map<std::string, std::string, std::less<>>& Marks() {
    static std::map<std::string, std::string, std::less<>> marks;
    return marks;
}
}  // namespace

void LogEmitterAttribute::Mark(std::string_view qualifiedTypeName, std::string id) {
    std::lock_guard<std::mutex> guard(g_lock);
    Marks()[std::string(qualifiedTypeName)] = std::move(id);
}

std::optional<std::string> LogEmitterAttribute::IdOf(std::string_view qualifiedTypeName) {
    std::lock_guard<std::mutex> guard(g_lock);
    auto it = Marks().find(qualifiedTypeName);
    if (it == Marks().end()) return std::nullopt;
    return it->second;
}

}  // namespace Zarvex::Logging
