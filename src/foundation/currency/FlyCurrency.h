#pragma once

#include <functional>

#include "platform/core/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"

namespace ph {

class TextLabel;

// The coin fly effect of every reward: `quantity` copies of the icon burst
// out around the start point, then, one by one after a short random wait,
// fly to the end point (the coin counter), each with the coin sound as it
// lands. The callback runs when the last icon made has landed, between about
// 1.5 and 1.85 s after Show.
//
// The icons move in the space of the effect's own object. A start or end
// point in another space (a world object, or a UI object on a canvas drawn by
// the camera while the icons are on a screen overlay) is carried over
// through the screen, so any object can be a target.
class FlyCurrency : public Component {
  public:
    static constexpr float kFlightSeconds = 1.0f;
    static constexpr float kMinFlightDelay = 0.51f;
    static constexpr float kMaxFlightDelay = 0.85f;

    Handle<SceneObject> template_IconCurrency;
    Handle<SceneObject> startPoint;
    Handle<SceneObject> endPoint;
    int quantity = 6;
    float appearMoveDuration = 0.3f;
    float bound = 10.0f;  // half-width of the random burst, in the effect's own units

    // Plays the effect; `target`, when given, becomes the start point from
    // now on. Without anything to fly (no icon, no points, no quantity) the
    // callback runs at once, so a reward screen waiting on it goes on.
    void Show(std::function<void()> actionCompleted = {}, SceneObject* target = nullptr);

    // The counter at the end point shows `from` now and steps up to `to` as
    // the icons of the next Show land, one share per icon, so the player
    // sees the reward go in.
    void CountUp(TextLabel* counter, int from, int to);

  private:
    Vec3 PositionInIconSpace(const SceneObject* point) const;
    void IconLanded(int landed);

    Handle<TextLabel> countLabel_;
    int countFrom_ = 0;
    int countTo_ = 0;
};

}  // namespace ph
