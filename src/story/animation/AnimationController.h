#pragma once

#include <functional>

#include "platform/reflection/CallbackList.h"
#include "platform/scene/Component.h"

namespace ph {

// A scripted animation piece with authored start and completion events.
// Pieces chain by wiring one piece's onComplete to the next one's Play. The
// base plays nothing itself: Play runs onStart, and ForceComplete ends it.
class AnimationController : public Component {
  public:
    CallbackList onStart;
    CallbackList onComplete;
    // Set by code (the finish scene), run after onComplete.
    std::function<void()> actionComplete;
    bool isPlayOnStarted = false;

    virtual void Play();
    // How the finish scene starts a piece's root; nothing in the base.
    virtual void PlayFinishAnimation() {}
    void ForceComplete();

    void OnStart() override;
};

}  // namespace ph
