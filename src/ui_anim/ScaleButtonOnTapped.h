#pragma once

#include "platform/core/Vec3.h"
#include "platform/scene/Component.h"

namespace ph {

// The punch a button gives when tapped. Each tap restarts the punch from the
// scale the button had when it was created, so repeated taps never leave it
// bigger or smaller.
class ScaleButtonOnTapped : public Component {
  public:
    Vec3 initScale{1.0f, 1.0f, 1.0f};

    void OnTapped();

    void OnCreate() override;
};

}  // namespace ph
