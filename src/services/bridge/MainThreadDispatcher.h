#pragma once

#include <exception>
#include <functional>

#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

namespace ph {

// Runs work handed over from any thread on the frame loop. The queue is
// static (made when the class is first used) and is the one object of the
// game guarded by a lock: every enqueue and every drain holds it. Each frame
// the dispatcher takes the lock and, until the queue is empty, removes the
// first action and runs it; actions queued while the drain runs (also by the
// actions themselves) run in the same drain. Another thread that enqueues
// during a drain waits for its end.
//
// An action queued with Enqueue(action) is wrapped in a timed routine that
// calls it at once and then waits one frame, so it runs during the next
// drain. Should an action throw, the lock is released on the way out, the
// exception leaves the drain to the frame loop and the rest of the queue
// waits for the next drain.
//
// One dispatcher is recorded in `instance`; it must be in the first scene and
// kept across loads (the "GameService" root carries it).
class MainThreadDispatcher : public Component {
  public:
    static MainThreadDispatcher* Instance();
    static bool Exists();

    // Queues an action that starts `routine` on the dispatcher. Any thread.
    void Enqueue(Routine routine);
    // Queues `action`, wrapped by ActionWrapper. Any thread.
    void Enqueue(std::function<void()> action);

    // A routine that invokes `action` and then waits one frame. An exception
    // of the action is kept in `failure` (when given) instead of ending the
    // routine's frame of the loop.
    static Routine ActionWrapper(std::function<void()> action,
                                 std::exception_ptr* failure = nullptr);

    // Actions waiting for the next drain (any thread).
    static size_t QueuedCount();

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy(bool sceneUnloading) override;

  private:
    using QueuedAction = std::function<void(MainThreadDispatcher&)>;
    static void Push(QueuedAction action);
    void Drain();
};

}  // namespace ph
