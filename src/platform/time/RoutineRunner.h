#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Handle.h"
#include "platform/time/Routine.h"

namespace ph {

class Component;
using RoutineId = unsigned long long;

// Owns the running routines and resumes each when what it waits for is there.
class RoutineRunner {
  public:
    ~RoutineRunner();
    // `keepWhileInactive`: the routine goes on while its owner's object is
    // inactive (it still ends with the owner).
    RoutineId Start(Component* owner, Routine routine, bool keepWhileInactive = false);
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    // Stops the owner's routines that end when its object is deactivated.
    void StopOnDeactivation(const Component* owner);
    bool IsRunning(RoutineId id) const;
    void Tick(double scaledNow, double unscaledNow, unsigned long long frame);
    size_t runningCount() const;

  private:
    struct Task {
        RoutineId id = 0;
        Handle<Component> owner;
        const Component* ownerRaw = nullptr;
        std::coroutine_handle<Routine::promise_type> top;
        std::unique_ptr<RoutineWait> wait;
        bool running = false;
        bool stopped = false;
        bool keepWhileInactive = false;
    };
    void StopOwned(const Component* owner, bool alsoKeptWhileInactive);
    void Resume(Task& task);
    static void Finish(Task& task);
    void Cleanup();

    std::vector<std::unique_ptr<Task>> tasks_;
    RoutineId nextId_ = 1;
};

}  // namespace ph
