/*
 * Carries work from any thread to the thread that calls Update, through one locked, process-wide
 * queue. Enqueue wraps a plain action in a routine factory and passes it to EnqueueRoutine; Update
 * then empties the queue from the front and starts each result as a routine of this component.
 * g_instance names the component in charge and has no lock, so Instance, Awake and OnDestroy
 * belong on the main thread.
 */
#include "KorbaltFoundation/threads/KBTMainThreadDispatcher.h"

#include <deque>
#include <mutex>
#include <optional>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace KorbaltFoundation {
namespace {

using QueuedWork = std::function<engine::Routine()>;

struct ExecutionQueue {
    std::mutex lock;
    std::deque<QueuedWork> items;
};

// Never destroyed: SDK worker threads may still post while the process
// exits, after function statics are gone.
ExecutionQueue& Queue() {
    static ExecutionQueue* queue = new ExecutionQueue;
    return *queue;
}

// Moves the front item out so that it outlives the lock; an empty queue gives nullopt, which ends
// the loop in Drain.
std::optional<QueuedWork> TakeNext() {
    ExecutionQueue& queue = Queue();
    std::lock_guard guard(queue.lock);
    if (queue.items.empty()) {
        return std::nullopt;
    }
    QueuedWork work = std::move(queue.items.front());
    queue.items.pop_front();
    return work;
}

KBTMainThreadDispatcher* g_instance = nullptr;

}  // namespace

KBTMainThreadDispatcher::~KBTMainThreadDispatcher() {
    // A duplicate that is destroyed must not make the live dispatcher unreachable.
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

KBTMainThreadDispatcher* KBTMainThreadDispatcher::Instance() {
    if (g_instance) {
        return g_instance;
    }
    engine::World* world = engine::World::Current();
    if (!world) {
        return nullptr;
    }
    engine::GameObject& object = world->CreateObject("KBTMainThreadDispatcher");
    world->DontDestroyOnLoad(object);
    g_instance = &object.AddComponent<KBTMainThreadDispatcher>();
    return g_instance;
}

void KBTMainThreadDispatcher::Enqueue(std::function<void()> action) {
    // The lambda is mutable so that the action can be moved out, which makes a queued item good
    // for one call.
    EnqueueRoutine([action = std::move(action)]() mutable { return RunThenWaitFrame(std::move(action)); });
}

void KBTMainThreadDispatcher::EnqueueRoutine(std::function<engine::Routine()> makeRoutine) {
    ExecutionQueue& queue = Queue();
    std::lock_guard guard(queue.lock);
    queue.items.push_back(std::move(makeRoutine));
}

void KBTMainThreadDispatcher::Awake() {
    // A second dispatcher removes itself; its OnDestroy sees that it is not g_instance and leaves
    // the queue alone.
    if (g_instance && g_instance != this) {
        GetWorld().Destroy(*this);
        return;
    }
    g_instance = this;
}

void KBTMainThreadDispatcher::Update() {
    Drain();
}

void KBTMainThreadDispatcher::OnDestroy() {
    if (g_instance != this) {
        return;
    }
    g_instance = nullptr;
    // Work still queued points into the world that is going away.
    ExecutionQueue& queue = Queue();
    std::lock_guard guard(queue.lock);
    queue.items.clear();
}

// Takes the action by value, so the coroutine frame owns it until the routine ends.
engine::Routine KBTMainThreadDispatcher::RunThenWaitFrame(std::function<void()> action) {
    action();
    co_await engine::NextFrame();
}

void KBTMainThreadDispatcher::Drain() {
    while (std::optional<QueuedWork> work = TakeNext()) {
        // The callable dies at the end of this pass while its routine may still be suspended, so a
        // routine must not use the callable's captures after it suspends.
        StartRoutine((*work)());
    }
}

}  // namespace KorbaltFoundation
