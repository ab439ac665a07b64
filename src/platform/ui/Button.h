#pragma once

#include "platform/reflection/CallbackList.h"
#include "platform/ui/Selectable.h"

namespace ph {

// A tappable control. A tap (press and release over it) runs `onTap`: first
// the targets wired in the asset, then the callables added from code
// (onTap.Add). Not interactable, it ignores taps.
class Button : public Selectable {
  public:
    CallbackList onTap;

    // Runs the tap as the pointer would (automation, keyboard): only when
    // interactable and active. Returns whether it ran.
    bool Tap();

    void OnPointerTap(const PointerEvent&) override;
};

}  // namespace ph
