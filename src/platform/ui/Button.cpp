/*
 * Funnels pointer taps and the "Tap" operation through Button::Tap, which invokes `onTap` only
 * while the button is interactable and otherwise returns false.
 */
#include "platform/ui/Button.h"

#include "platform/reflection/CallbackListCodec.h"
#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_COMPONENT(Button) {
    type.Inherits<Selectable>();
    type.Field("onTap", &Button::onTap);
    type.OperationFn("Tap", ArgKind::None, [](Button& b) { b.Tap(); });
}

bool Button::Tap() {
    if (!IsInteractable()) return false;
    onTap.Invoke();
    return true;
}

void Button::OnPointerTap(const PointerEvent&) {
    Tap();
}

}  // namespace ph
