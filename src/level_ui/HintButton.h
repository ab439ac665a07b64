#pragma once

#include <cstddef>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class SceneObject;

// The level screen's hint button. After a rewarded ad (placement
// "level_hint") a hand points at the next pin of the level's proven winning
// orders, given the pins pulled so far; when the pulls so far follow no
// winning order, the replay button pulses instead. The hand goes with the
// next pull.
class HintButton : public Component {
  public:
    Handle<SceneObject> replayButton;
    std::string handTemplate = "templates/level/fx/HintHand";

    static constexpr const char* kRewardedPlacement = "level_hint";

    void OnHintTapped();
    // The ad's reward: the hand, or the replay offer.
    void ShowHint();
    // The hand shown now, if any.
    SceneObject* hand() const { return hand_.get(); }

    void OnUpdate() override;

  private:
    void HideHand();

    Handle<SceneObject> hand_;
    size_t pullsAtHint_ = 0;
};

}  // namespace ph
