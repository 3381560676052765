/*
 * Keeps one package per config type in a process-wide table, with a mutex around each operation.
 * Registering a known type again replaces its package in place, so its position in the table stays
 * the same.
 */
#include "analytics/providers/AnalyticsProviderRegistry.h"

#include <mutex>

namespace Zarvex::Analytics {
namespace {

std::mutex& TableLock() {
    // Built at first use, so registration also works from static initialisers, whatever order they
    // run in.
    static std::mutex lock;
    return lock;
}
std::vector<AnalyticsProviderRegistry::Package>& Table() {
    static std::vector<AnalyticsProviderRegistry::Package> table;
    return table;
}

}  // namespace

void AnalyticsProviderRegistry::Register(Package package) {
    std::lock_guard<std::mutex> guard(TableLock());
    for (auto& existing : Table()) {
        if (existing.configType == package.configType) {
            existing = std::move(package);
            return;
        }
    }
    Table().push_back(std::move(package));
}

void AnalyticsProviderRegistry::Unregister(const std::string& configType) {
    std::lock_guard<std::mutex> guard(TableLock());
    std::erase_if(Table(), [&](const Package& p) { return p.configType == configType; });
}

// The pointer leads into the vector and the lock ends on return, so it must not be kept across a
// later Register or Unregister, which may move or replace the packages.
const AnalyticsProviderRegistry::Package* AnalyticsProviderRegistry::Find(const std::string& configType) {
    std::lock_guard<std::mutex> guard(TableLock());
    for (const auto& package : Table())
        if (package.configType == configType) return &package;
    return nullptr;
}

}  // namespace Zarvex::Analytics
