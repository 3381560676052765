/*
 * Appends each static call, with the class name of the object it was made on, to one process-wide
 * list shared by all instances. The mutex beside the list guards adding, copying and clearing.
 */
#include "platform/AndroidJavaClass.h"

#include <mutex>

namespace Platform {

namespace {
struct Record {
    std::mutex lock;
    std::vector<AndroidJavaClass::StaticCall> calls;
};
Record& TheRecord() {
    static Record record;
    return record;
}
}  // namespace

AndroidJavaClass::AndroidJavaClass(std::string className) : _className(std::move(className)) {}

void AndroidJavaClass::CallStatic(const std::string& method, std::vector<Argument> arguments) {
    std::lock_guard lock(TheRecord().lock);
    TheRecord().calls.push_back({_className, method, std::move(arguments)});
}

std::vector<AndroidJavaClass::StaticCall> AndroidJavaClass::Calls() {
    std::lock_guard lock(TheRecord().lock);
    // Returns a copy made under the lock, so the caller can walk it while other threads go on
    // recording.
    return TheRecord().calls;
}

void AndroidJavaClass::ClearCalls() {
    std::lock_guard lock(TheRecord().lock);
    TheRecord().calls.clear();
}

}  // namespace Platform
