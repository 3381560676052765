#pragma once
#include <functional>

namespace Engine {

// The one main thread. Work from other threads (HTTP transfers, SDK callbacks,
// log capture) reaches it only through PostToMainThread; the frame loop drains
// the queue once per frame, in posting order.
void MarkMainThread();
bool IsMainThread();
// Safe from any thread at any time, also while the program's statics are destroyed; once the
// queue is closed the action is dropped (destroyed by the caller, never run).
void PostToMainThread(std::function<void()> action);
// Runs every action posted so far, in posting order; what they post runs at the next drain.
// Returns how many ran. The frame loop drains once per frame.
int DrainMainThreadQueue();
// At the program's end, after its other threads are joined: drops what is still queued
// (without running it) and every later post.
void CloseMainThreadQueue();
bool IsMainThreadQueueClosed();

}  // namespace Engine
