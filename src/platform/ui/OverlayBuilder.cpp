/*
 * Assembles UI in code: a caller makes a canvas root, hangs anchored rectangles under it and puts
 * labels on them, each helper returning what it made for further setup.
 */
#include "platform/ui/OverlayBuilder.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"

namespace ph {

SceneObject* OverlayBuilder::Canvas(const std::string& name, int sortingOrder) {
    SceneObject* root = SceneObject::Create(name);
    // The null is passed on, so the caller has to test the root before building anything under it.
    if (!root) return nullptr;
    auto* canvas = root->AddComponent<ph::Canvas>();
    canvas->renderMode = CanvasMode::ScreenOverlay;
    canvas->sortingOrder = sortingOrder;
    SceneObject::KeepAcrossLoads(root);
    return root;
}

SceneObject* OverlayBuilder::Child(SceneObject* parent, const std::string& name, Vec2 anchorMin,
                                   Vec2 anchorMax, Vec2 pivot, Vec2 size, Vec2 position) {
    SceneObject* o = SceneObject::Create(name, parent);
    UiRect* r = UiRect::Of(o);
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->pivot = pivot;
    r->size = size;
    r->SetAnchoredPosition(position);
    return o;
}

TextLabel* OverlayBuilder::Label(SceneObject* object, const std::string& text, int fontSize,
                                 Color color) {
    auto* label = object->AddComponent<TextLabel>();
    label->text = text;
    label->fontSize = fontSize;
    label->bold = true;
    label->color = color;
    // Repeats what the TextLabel constructor sets: hit testing skips the label, so a press on the
    // words reaches the graphic behind them.
    label->raycastTarget = false;
    return label;
}

}  // namespace ph
