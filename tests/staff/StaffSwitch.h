#pragma once

namespace Tests {

// Turns the staff check on for test programs that link this library (the program never does):
// its own ZarvexerChecker::IsZarvexer replaces the program's "no" at link time.
class StaffSwitch {
public:
    static void Set(bool isStaff);
    static bool IsOn();
};

// Staff for the scope's lifetime, then back to no.
class ScopedStaff {
public:
    ScopedStaff() { StaffSwitch::Set(true); }
    ~ScopedStaff() { StaffSwitch::Set(false); }
    ScopedStaff(const ScopedStaff&) = delete;
    ScopedStaff& operator=(const ScopedStaff&) = delete;
};

}  // namespace Tests
