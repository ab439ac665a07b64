#pragma once

#include <string>
#include <vector>

#include "level/bombs/AnimationWithTag.h"
#include "platform/scene/Component.h"

namespace ph {

// The trigger area that decides what a falling piece means for the level. A
// piece whose holder carries a losing tag (tagNameLoseNode or one of
// listTagNameLose) marks the level lost, picks the lose animation the mother
// and the daughter will play for that tag, and decides the loss 1 s after the
// last such piece. Any other node that enters, while the level is not lost,
// arrives (NodeBallController::OnEnd). The only place arrivals come from.
class GateResultController : public Component {
  public:
    std::string tagNameLoseNode = "LoseNode";
    std::vector<std::string> listTagNameLose;
    std::vector<AnimationWithTag> tagAnimationsMother;
    std::vector<AnimationWithTag> tagAnimationsDaughter;

    // Gives each registered mother and daughter the lose animation listed for
    // `tag` (when listed); nothing is played here.
    void CheckTagAnimation(const std::string& tag);
    // The loss decision, run by its own named delayed call.
    void OnLose();

    void OnTriggerEnter(const Contact& contact) override;

  private:
    bool IsLosingTag(const std::string& tag) const;
};

}  // namespace ph
