/*
 * Records the authored scale and position of the children at creation, then on each enable puts
 * the sprites back to a small, opaque start and tweens them outward until they vanish. Every run
 * starts from the record, because the previous one left the children moved and transparent.
 */
#include "level/bombs/ExplosionBurst.h"

#include "platform/reflection/TypeBuilder.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace ph {

PH_REGISTER_COMPONENT(ExplosionBurst) {
    type.Field("duration", &ExplosionBurst::duration);
    type.Field("spread", &ExplosionBurst::spread);
}

void ExplosionBurst::OnCreate() {
    pieces_.clear();
    for (int i = 0; i < object()->childCount(); ++i) {
        SceneObject* child = object()->GetChild(i);
        pieces_.push_back({child->localScale(), child->localPosition()});
    }
}

void ExplosionBurst::OnEnable() {
    // Records match children by index, so the smaller count guards against children added or
    // removed since creation.
    const int count = std::min(object()->childCount(), static_cast<int>(pieces_.size()));
    for (int i = 0; i < count; ++i) {
        SceneObject* child = object()->GetChild(i);
        SpriteRenderer* sprite = child->GetComponent<SpriteRenderer>();
        if (!sprite) continue;
        const Piece& piece = pieces_[static_cast<size_t>(i)];
        // Tweens left from an earlier activation would fight the new ones over the same values.
        Tweens::KillTweensOf(child);
        Tweens::KillTweensOf(sprite);
        child->SetLocalScale(piece.scale * 0.2f);
        child->SetLocalPosition(piece.position);
        sprite->SetAlpha(1.0f);
        Tweens::Scale(child, piece.scale, duration).WithEase(Ease::OutCubic);
        // With a spread of 1.8, a child authored at x 0.5 ends at x 0.9; one at the origin stays
        // put.
        Tweens::MoveLocal(child, piece.position * spread, duration).WithEase(Ease::OutQuad);
        RenderTweens::Fade(sprite, 0.0f, duration).WithEase(Ease::InQuad);
    }
}

}  // namespace ph
