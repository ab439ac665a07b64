/*
 * Sends taps, Flip and the reflected operations through SetIsOn, which stores the value and swaps
 * the two state objects before telling anyone, so callbacks find the new state in place.
 */
#include "platform/ui/Toggle.h"

#include "platform/reflection/CallbackListCodec.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace ph {

PH_REGISTER_COMPONENT(Toggle) {
    type.Inherits<Selectable>();
    type.Field("isOn", &Toggle::isOn);
    type.Field("graphicOn", &Toggle::graphicOn);
    type.Field("graphicOff", &Toggle::graphicOff);
    type.Field("onValueChanged", &Toggle::onValueChanged);
    type.OperationFn("SetIsOn", ArgKind::Bool,
                     [](Toggle& t, const OperationArg& a) { t.SetIsOn(std::get<bool>(a)); });
    type.OperationFn("Flip", ArgKind::None, [](Toggle& t) { t.Flip(); });
}

void Toggle::OnCreate() {
    Selectable::OnCreate();
    ShowState();
}

void Toggle::ShowState() {
    if (SceneObject* on = graphicOn.get()) on->SetActive(isOn);
    if (SceneObject* off = graphicOff.get()) off->SetActive(!isOn);
}

void Toggle::SetIsOn(bool value, bool notify) {
    bool changed = value != isOn;
    isOn = value;
    ShowState();
    // ShowState has already run, so setting the same value still refreshes the two objects.
    if (!changed || !notify) return;
    onValueChanged.Invoke();
    // Iterates over a copy, because a listener may add or remove listeners while it runs.
    std::vector<Listener> listeners = listeners_;
    for (const Listener& l : listeners) {
        if (l) l(isOn);
    }
}

void Toggle::OnPointerTap(const PointerEvent&) {
    if (IsInteractable()) Flip();
}

}  // namespace ph
