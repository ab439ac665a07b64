/*
 * Drives coroutines from a list of tasks: Start runs one to its first wait, and Tick resumes it
 * when the time or frame noted in its RoutineWait is reached. The awaiters write that record
 * through the pointer in the promise, and awaited routines share it, so one record per task names
 * the innermost routine to resume. Stopping only marks a task that is executing; its frame is
 * destroyed once it suspends.
 */
#include "platform/time/RoutineRunner.h"

#include <algorithm>

#include "platform/scene/Component.h"

namespace ph {

RoutineRunner::~RoutineRunner() {
    for (auto& t : tasks_) Finish(*t);
}

RoutineId RoutineRunner::Start(Component* owner, Routine routine, bool keepWhileInactive) {
    auto task = std::make_unique<Task>();
    task->id = nextId_++;
    task->keepWhileInactive = keepWhileInactive;
    task->owner = owner;
    task->ownerRaw = owner;
    task->top = routine.release();
    // On the heap so that its address holds while promises point to it.
    task->wait = std::make_unique<RoutineWait>();
    task->top.promise().wait = task->wait.get();
    task->wait->leaf = task->top;
    Task* raw = task.get();
    // Listed before it runs, so the routine can already be stopped through its owner; the task's
    // own allocation keeps raw valid if the list grows meanwhile.
    tasks_.push_back(std::move(task));
    RoutineId id = raw->id;
    Resume(*raw);  // runs at once up to its first wait
    return id;
}

void RoutineRunner::Resume(Task& task) {
    task.running = true;
    // Cleared first; a wait reached during the resume sets it again.
    task.wait->kind = RoutineWait::Kind::None;
    std::coroutine_handle<> leaf = task.wait->leaf;
    leaf.resume();
    task.running = false;
    if (task.stopped || task.wait->done) Finish(task);
}

void RoutineRunner::Finish(Task& task) {
    task.stopped = true;
    if (task.top) {
        task.top.destroy();  // destroys awaited child routines with it
        // Cleared so that a second Finish does not destroy the frame twice.
        task.top = {};
    }
}

void RoutineRunner::Stop(RoutineId id) {
    for (auto& t : tasks_) {
        if (t->id != id) continue;
        t->stopped = true;
        // A routine that stops itself is still executing, so Resume destroys its frame afterwards.
        if (!t->running) Finish(*t);
    }
}

void RoutineRunner::StopAll(const Component* owner) {
    StopOwned(owner, true);
}

void RoutineRunner::StopOnDeactivation(const Component* owner) {
    StopOwned(owner, false);
}

void RoutineRunner::StopOwned(const Component* owner, bool alsoKeptWhileInactive) {
    for (auto& t : tasks_) {
        if (t->ownerRaw != owner) continue;
        if (t->keepWhileInactive && !alsoKeptWhileInactive) continue;
        t->stopped = true;
        if (!t->running) Finish(*t);
    }
}

bool RoutineRunner::IsRunning(RoutineId id) const {
    return std::any_of(tasks_.begin(), tasks_.end(),
                       [id](const auto& t) { return t->id == id && !t->stopped; });
}

size_t RoutineRunner::runningCount() const {
    return static_cast<size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->stopped; }));
}

void RoutineRunner::Tick(double scaledNow, double unscaledNow, unsigned long long frame) {
    // Routines started during this tick fall beyond n and are first checked on the next one;
    // indexing stays valid when the list grows.
    size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        Task* t = tasks_[i].get();
        if (t->stopped || t->running) continue;
        if (!t->owner.get()) {
            Finish(*t);
            continue;
        }
        const RoutineWait& w = *t->wait;
        bool ready = false;
        switch (w.kind) {
            case RoutineWait::Kind::None:
                ready = true;
                break;
            case RoutineWait::Kind::ScaledUntil:
                // The tolerance accepts a clock that falls short by a rounding error.
                ready = scaledNow + 1e-9 >= w.until;
                break;
            case RoutineWait::Kind::UnscaledUntil:
                ready = unscaledNow + 1e-9 >= w.until;
                break;
            case RoutineWait::Kind::Frame:
                ready = frame >= w.frame;
                break;
        }
        if (ready) Resume(*t);
    }
    Cleanup();
}

void RoutineRunner::Cleanup() {
    std::erase_if(tasks_, [](const auto& t) { return t->stopped && !t->running && !t->top; });
}

}  // namespace ph
