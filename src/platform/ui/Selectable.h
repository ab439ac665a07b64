#pragma once

#include "platform/core/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/PointerHandler.h"

namespace ph {

class Graphic;

// Shared by buttons and toggles: the interactable flag and the tint of the
// graphic that shows it (pressed while the finger is on it, dimmed while
// not interactable). A control that is not interactable ignores the pointer
// but still blocks it from what is below.
class Selectable : public Component, public PointerHandler {
  public:
    bool interactable = true;
    // The graphic tinted; by default the first graphic on the same object.
    Handle<Graphic> targetGraphic;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledTint{0.62f, 0.62f, 0.62f, 0.6f};

    void SetInteractable(bool value);
    bool IsInteractable() const;  // interactable, enabled and active
    bool isPressed() const { return pressed_ && over_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // Keeps the tint right when `interactable` is written directly.
    void OnUpdate() override { ApplyTint(); }
    void OnPointerPress(const PointerEvent&) override;
    void OnPointerRelease(const PointerEvent&) override;
    void OnPointerCancel() override;
    void OnPointerHover(bool over) override;

  protected:
    void ApplyTint();
    Graphic* graphic() const;

  private:
    bool pressed_ = false;
    bool over_ = false;
};

}  // namespace ph
