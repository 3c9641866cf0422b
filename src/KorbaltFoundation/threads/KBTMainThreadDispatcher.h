#pragma once

#include <functional>

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

namespace KorbaltFoundation {

// Hands work from network and service threads to the game's main thread.
//
// A component on its own persistent object ("KBTMainThreadDispatcher"),
// created by the first Instance() call in World::Current() on the main
// thread; the KorbaltSDK bootstrap makes that call at start-up. The queue
// itself is process-wide, so Enqueue is safe from any thread at any time:
// work queued while no dispatcher exists waits for the next one. The queue
// is the only structure of the game locked across threads.
//
// Each frame (frame hook) the dispatcher takes the queued work one item at a
// time and runs it until the queue is empty. The lock is not held while an
// item runs, so work may enqueue more work; that runs in the same drain.
class KBTMainThreadDispatcher : public engine::Component {
public:
    ~KBTMainThreadDispatcher() override;

    // Main thread: the dispatcher, created on first use; null without a world.
    static KBTMainThreadDispatcher* Instance();

    // Any thread: runs `action` on the main thread in the next drain, as a
    // routine that then waits one frame.
    static void Enqueue(std::function<void()> action);
    // Any thread: starts the routine `makeRoutine` builds in the next drain.
    static void EnqueueRoutine(std::function<engine::Routine()> makeRoutine);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static engine::Routine RunThenWaitFrame(std::function<void()> action);
    void Drain();
};

}  // namespace KorbaltFoundation
