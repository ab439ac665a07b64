#pragma once

#include <string>

#include "platform/reflection/CallbackList.h"

namespace ph {

// One entry of a TriggerAction: the callbacks to run when a piece with this
// tag enters.
struct TriggerActionCallback {
    std::string tagName;
    CallbackList callback;

    // Runs `callback` when `tag` is this entry's tag.
    void DoAction(const std::string& tag) const;
};

}  // namespace ph
