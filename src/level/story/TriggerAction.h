#pragma once

#include <vector>

#include "level/story/TriggerActionCallback.h"
#include "platform/scene/Component.h"

namespace ph {

// A trigger area that runs authored callbacks chosen by the tag of the
// collider's object that enters it: every entry whose tag matches runs, in
// list order.
class TriggerAction : public Component {
  public:
    std::vector<TriggerActionCallback> triggerActionCallbacks;

    void OnTriggerEnter(const Contact& contact) override;
};

}  // namespace ph
