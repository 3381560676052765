#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace Engine {

namespace Detail {
struct CancellationState {
    std::mutex lock;
    bool canceled = false;
    std::int64_t nextId = 1;
    std::map<std::int64_t, std::function<void()>> callbacks;  // by id: registration order
    std::int64_t timerId = 0;
};
}  // namespace Detail

// Undoes one CancellationToken::Register. Dispose before whatever the callback points to goes.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<Detail::CancellationState> state, std::int64_t id)
        : _state(std::move(state)), _id(id) {}
    void Dispose();

private:
    std::weak_ptr<Detail::CancellationState> _state;
    std::int64_t _id = 0;
};

// Read side of a CancellationTokenSource; the default token (None) is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<Detail::CancellationState> state) : _state(std::move(state)) {}
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return _state != nullptr; }
    // Throws OperationCanceledException when cancelled.
    void ThrowIfCancellationRequested() const;
    // The callback runs on the cancelling thread, in registration order; at once (on this
    // thread) when already cancelled.
    CancellationRegistration Register(std::function<void()> callback) const;

    bool operator==(const CancellationToken& other) const { return _state == other._state; }

private:
    std::shared_ptr<Detail::CancellationState> _state;
};

}  // namespace Engine
