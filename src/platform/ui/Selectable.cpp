/*
 * Keeps two flags, press held and pointer over the control, and derives the graphic's tint from
 * them and `interactable`. ApplyTint works the tint out afresh each time, so no handler has to
 * remember an earlier colour.
 */
#include "platform/ui/Selectable.h"

#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphic.h"

namespace ph {

PH_REGISTER_COMPONENT(Selectable) {
    type.Field("interactable", &Selectable::interactable);
    type.Field("targetGraphic", &Selectable::targetGraphic);
    type.Field("pressedTint", &Selectable::pressedTint);
    type.Field("disabledTint", &Selectable::disabledTint);
    type.Operation("SetInteractable", &Selectable::SetInteractable);
}

Graphic* Selectable::graphic() const {
    return targetGraphic.get();
}

void Selectable::OnCreate() {
    if (!targetGraphic && object()) targetGraphic = object()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyTint();
}

void Selectable::OnDisable() {
    // Forgetting the press here keeps a control disabled mid-press from coming back pressed. White
    // is written directly because ApplyTint could choose the disabled tint.
    pressed_ = over_ = false;
    if (Graphic* g = graphic()) g->tint = Color::White();
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    if (!value) pressed_ = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled();
}

void Selectable::ApplyTint() {
    Graphic* g = graphic();
    if (!g) return;
    if (!interactable) {
        g->tint = disabledTint;
    } else if (pressed_ && over_) {
        // Needs both flags: sliding off a held control shows it normal, and sliding back shows it
        // pressed again.
        g->tint = pressedTint;
    } else {
        g->tint = Color::White();
    }
}

void Selectable::OnPointerPress(const PointerEvent&) {
    if (!IsInteractable()) return;
    pressed_ = over_ = true;
    ApplyTint();
}

void Selectable::OnPointerRelease(const PointerEvent&) {
    // Not guarded by IsInteractable, so a press still ends if the control was locked meanwhile.
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnPointerCancel() {
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnPointerHover(bool over) {
    over_ = over;
    ApplyTint();
}

}  // namespace ph
