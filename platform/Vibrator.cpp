/*
 * Appends each accepted vibration to one mutex-guarded list, which tests copy out or clear.
 */
#include "platform/Vibrator.h"

#include <mutex>
#include <utility>

namespace Platform {
namespace {
std::mutex g_lock;
std::vector<Vibrator::Vibration> g_recorded;
}  // namespace

void Vibrator::Vibrate(std::int64_t milliseconds) {
    // Zero or negative lengths leave no record, as does an empty pattern in the other overload.
    if (milliseconds <= 0) return;
    std::lock_guard<std::mutex> guard(g_lock);
    g_recorded.push_back(Vibration{milliseconds, {}, -1});
}

void Vibrator::Vibrate(std::vector<std::int64_t> pattern, int repeat) {
    if (pattern.empty()) return;
    std::lock_guard<std::mutex> guard(g_lock);
    g_recorded.push_back(Vibration{0, std::move(pattern), repeat});
}

std::vector<Vibrator::Vibration> Vibrator::Recorded() {
    std::lock_guard<std::mutex> guard(g_lock);
    // Returns a copy made under the lock, so later vibrations do not change what the caller holds.
    return g_recorded;
}

void Vibrator::ClearRecorded() {
    std::lock_guard<std::mutex> guard(g_lock);
    g_recorded.clear();
}

}  // namespace Platform
