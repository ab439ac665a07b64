#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"

namespace ph {

class SceneObject;
class TextLabel;

// Small helpers for the panels that engine code builds in code rather than
// from an asset (the local ads, the consent form): an overlay canvas kept
// across scene loads, rectangles by anchors, and labels that let taps through.
class OverlayBuilder {
  public:
    OverlayBuilder() = delete;

    // A screen-overlay canvas root kept across scene loads; null without an engine.
    static SceneObject* Canvas(const std::string& name, int sortingOrder);
    static SceneObject* Child(SceneObject* parent, const std::string& name, Vec2 anchorMin,
                              Vec2 anchorMax, Vec2 pivot, Vec2 size, Vec2 position);
    static TextLabel* Label(SceneObject* object, const std::string& text, int fontSize,
                            Color color);
};

}  // namespace ph
