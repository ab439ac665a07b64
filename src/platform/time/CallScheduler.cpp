/*
 * Keeps delayed calls in one unsorted list and runs those whose time has come through the
 * component's reflected operation of that name.
 */
#include "platform/time/CallScheduler.h"

#include <algorithm>

#include "platform/app/Time.h"
#include "platform/reflection/TypeInfo.h"
#include "platform/scene/Component.h"

namespace ph {

void CallScheduler::Schedule(Component* target, const std::string& op, float seconds) {
    Cancel(target, op);
    double due = Time::timeAsDouble() + (seconds > 0.0f ? seconds : 0.0f);
    pending_.push_back({Handle<Component>(target), target, op, due, nextOrder_++});
}

void CallScheduler::Cancel(const Component* target, const std::string& op) {
    // The raw pointer is only compared, never followed, so it still matches when the handle no
    // longer resolves.
    std::erase_if(pending_, [&](const Pending& p) { return p.raw == target && p.op == op; });
}

void CallScheduler::CancelAll(const Component* target) {
    std::erase_if(pending_, [&](const Pending& p) { return p.raw == target; });
}

bool CallScheduler::IsPending(const Component* target, const std::string& op) const {
    return std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) {
        return p.raw == target && p.op == op && p.target.get();
    });
}

void CallScheduler::RunDue(double now) {
    // Due entries leave the list before any is called, so an operation may schedule again without
    // disturbing this walk; its new call waits for the next RunDue, even with a delay of 0.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Equal times run in scheduling order, which std::sort alone would not keep.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (const Pending& p : due) {
        Component* c = p.target.get();
        // Checked just before each call, since an earlier one may have destroyed this component.
        if (!c || c->isDestroyed() || !c->typeInfo()) continue;
        if (const OperationInfo* op = c->typeInfo()->FindOperation(p.op)) op->call(c, {});
    }
}

}  // namespace ph
