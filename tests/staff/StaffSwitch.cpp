/*
 * Keeps one atomic flag, off at the start, which StaffSwitch sets and reads and which the staff
 * check returns for whatever name it is asked about.
 */
#include "tests/staff/StaffSwitch.h"

#include <atomic>
#include <string_view>

#include "foundation/zarvexer/ZarvexerChecker.h"

namespace Tests {
namespace {
std::atomic<bool> staff{false};
}

void StaffSwitch::Set(bool isStaff) {
    staff = isStaff;
}
bool StaffSwitch::IsOn() {
    return staff;
}

}  // namespace Tests

namespace Zarvex::IsZarvexer {

bool ZarvexerChecker::IsZarvexer(std::string_view) {
    return Tests::staff;
}

}  // namespace Zarvex::IsZarvexer
