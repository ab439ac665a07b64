#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class SceneObject;

// A balance beam (on the beam's object) with a pan hanging from each end.
// Each count change tilts the beam toward the side that received more, by
// angleStepBar radians per coin of difference, and turns the pans the other
// way by angleStepPoint, so they keep hanging level.
class ScaleBarController : public Component {
  public:
    static constexpr float kTurnSeconds = 0.3f;

    Handle<SceneObject> pointA;
    Handle<SceneObject> pointB;
    float angleStepPoint = 0.5f;
    float angleStepBar = 0.5f;
    int countA = 0;
    int countB = 0;

    void OnPointA();
    void OnPointB();
    void UpdateRotation();
};

}  // namespace ph
