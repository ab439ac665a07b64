/*
 * Registers the shared graphic fields and multiplies colour by tint per channel, alpha included:
 * alpha 0.8 under tint alpha 0.5 draws at 0.4.
 */
#include "platform/ui/Graphic.h"

#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_COMPONENT(Graphic) {
    type.Field("color", &Graphic::color);
    type.Field("raycastTarget", &Graphic::raycastTarget);
    type.OperationFn("SetAlpha", ArgKind::Float,
                     [](Graphic& g, const OperationArg& a) { g.SetAlpha(std::get<float>(a)); });
}

Color Graphic::DrawColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

}  // namespace ph
