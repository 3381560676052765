#pragma once
#include <memory>

#include "engine/core/CancellationToken.h"

namespace Engine {

// Cancels its tokens. Copies share one state. Delays run on the engine's real-time clock
// (unscaled; the simulated clock in tests), checked once per frame on the main thread.
class CancellationTokenSource {
public:
    CancellationTokenSource();
    explicit CancellationTokenSource(int delayMilliseconds);

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const;
    void Cancel() const;
    // Negative: no timer. 0: at once. A new call replaces the earlier timer.
    void CancelAfter(int delayMilliseconds) const;
    // A source cancelled when any of the given tokens is.
    static CancellationTokenSource CreateLinkedTokenSource(const CancellationToken& a,
                                                           const CancellationToken& b);

private:
    std::shared_ptr<Detail::CancellationState> _state;
};

}  // namespace Engine
