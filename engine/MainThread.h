#pragma once
#include <functional>

namespace Engine {

// The one main thread. Work from other threads (HTTP transfers, SDK callbacks,
// log capture) reaches it only through PostToMainThread; the frame loop drains
// the queue once per frame, in posting order.
void MarkMainThread();
bool IsMainThread();
void PostToMainThread(std::function<void()> action);
// Runs every action posted so far (and those they post, up to a bound); returns how many ran.
int DrainMainThreadQueue();

}  // namespace Engine
