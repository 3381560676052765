/*
 * Holds the fatal-exception switch and its call count in two separate atomics, so no lock is
 * needed.
 */
#include "platform/firebase/FirebaseCrashlytics.h"

#include <atomic>

namespace Platform {
namespace {

std::atomic<bool> g_fatal{false};
std::atomic<int> g_switches{0};

}  // namespace

void FirebaseCrashlytics::SetReportUncaughtExceptionsAsFatal(bool enabled) {
    g_fatal.store(enabled);
    // Counts calls, not changes: setting true twice adds 2.
    g_switches.fetch_add(1);
}

bool FirebaseCrashlytics::ReportUncaughtExceptionsAsFatal() {
    return g_fatal.load();
}

int FirebaseCrashlytics::SwitchCount() {
    return g_switches.load();
}

void FirebaseCrashlytics::Reset() {
    g_fatal.store(false);
    g_switches.store(0);
}

}  // namespace Platform
