#pragma once

namespace Platform {

// The Firebase crash reporter, simulated on the desktop: only its switch for reporting
// uncaught exceptions as fatal, recorded. Safe from any thread.
class FirebaseCrashlytics {
public:
    static void SetReportUncaughtExceptionsAsFatal(bool enabled);
    static bool ReportUncaughtExceptionsAsFatal();
    // Times the switch was set since the last Reset.
    static int SwitchCount();
    // Off, no calls recorded (a fresh process).
    static void Reset();
};

}  // namespace Platform
