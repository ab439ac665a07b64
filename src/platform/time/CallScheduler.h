#pragma once

#include <string>
#include <vector>

#include "platform/scene/Handle.h"

namespace ph {

class Component;

// Named delayed calls: an operation of a component, by name, after some
// seconds of scaled time. One pending call per (component, operation): a new
// schedule replaces the old one.
class CallScheduler {
  public:
    void Schedule(Component* target, const std::string& op, float seconds);
    void Cancel(const Component* target, const std::string& op);
    void CancelAll(const Component* target);
    bool IsPending(const Component* target, const std::string& op) const;
    // Runs every call that is due at `now`, earliest first.
    void RunDue(double now);
    size_t pendingCount() const { return pending_.size(); }

  private:
    struct Pending {
        Handle<Component> target;
        const Component* raw = nullptr;
        std::string op;
        double due = 0.0;
        unsigned long long order = 0;
    };
    std::vector<Pending> pending_;
    unsigned long long nextOrder_ = 0;
};

}  // namespace ph
