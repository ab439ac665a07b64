/*
 * Repeats one sequence of rest, rise and fall, which takes 1 + 0.5 + 0.5 = 2 s.
 */
#include "ui_anim/RedDotAnimation.h"

#include "platform/reflection/TypeBuilder.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTweens.h"

namespace ph {

PH_REGISTER_COMPONENT(RedDotAnimation) {}

void RedDotAnimation::OnStart() {
    UiRect* dot = UiRect::Of(object());
    // Both moves aim at heights fixed here, 5 to 25 and back to 5 for example, so the loops do not
    // drift.
    float y0 = dot->AnchoredPosition().y;
    Sequence hop = Tweens::NewSequence(dot);
    hop.AppendInterval(kRestSeconds)
        .Append(UiTweens::MoveAnchoredY(dot, y0 + kHopHeight, kHopSeconds).WithEase(Ease::OutBack))
        .Append(UiTweens::MoveAnchoredY(dot, y0, kHopSeconds).WithEase(Ease::OutBounce));
    hop.WithLoops(Tween::kForever);
}

}  // namespace ph
