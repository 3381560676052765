#pragma once
#include <functional>

namespace Engine {

// The one main thread. Work from other threads (HTTP transfers, SDK callbacks,
// log capture) reaches it only through PostToMainThread; the frame loop drains
// the queue once per frame, in posting order.
void MarkMainThread();
bool IsMainThread();
void PostToMainThread(std::function<void()> action);
// Runs every action posted so far, in posting order; what they post runs at the next drain.
// Returns how many ran. The frame loop drains once per frame.
int DrainMainThreadQueue();

}  // namespace Engine
