#pragma once

#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Mesh.h"
#include "platform/ui/Graphic.h"

namespace ph {

enum class TextAlign { Left = 0, Center = 1, Right = 2 };
enum class TextVerticalAlign { Top = 0, Middle = 1, Bottom = 2 };

// A line (or lines) of text in the DejaVu Sans font, sized in design pixels,
// placed in the object's rectangle by the alignments. An outline (a rim of
// `outlineWidth` pixels) or a drop shadow (`shadowOffset`, drawn when its
// colour is not transparent) keeps it readable over busy pictures. With
// `wrap` the text breaks into lines at the rectangle's width; "\n" always
// breaks. With `bestFit` a text too large for the rectangle is drawn smaller,
// one size step at a time down to `minFontSize`, until it fits (width and
// height, outline included). The text is rasterised once when it or the
// rectangle changes, not every frame.
//
// Labels let taps through unless `raycastTarget` is set.
class TextLabel : public Graphic {
  public:
    TextLabel();

    std::string text;
    int fontSize = 48;
    bool bold = false;
    TextAlign alignment = TextAlign::Center;
    TextVerticalAlign verticalAlignment = TextVerticalAlign::Middle;
    bool wrap = false;
    bool bestFit = false;
    int minFontSize = 24;
    float outlineWidth = 0.0f;
    Color outlineColor{0.16f, 0.12f, 0.22f, 1.0f};
    Vec2 shadowOffset{0.0f, -4.0f};
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};

    void SetText(std::string value) { text = std::move(value); }
    // The size the text takes (design pixels), wrapped at the rectangle's
    // width when `wrap` is set.
    Vec2 PreferredSize();
    // The size the text is drawn at: `fontSize`, or smaller under `bestFit`.
    int DrawnFontSize();

    void DrawUi(Painter& painter, const Affine& placement, const Rect& rect) override;

  private:
    struct Key {
        std::string text;
        int fontSize = 0;
        bool bold = false;
        bool wrap = false;
        int wrapWidth = 0;
        int align = 0;
        int outline = 0;
        int fitWidth = 0;  // the rectangle, when the text shrinks to fit it
        int fitHeight = 0;
        bool operator==(const Key&) const = default;
    };
    void Rasterize(const Rect& rect);
    int FittedFontSize(const Key& key) const;

    Key key_;
    bool rasterized_ = false;
    int drawnFontSize_ = 0;
    std::shared_ptr<Bitmap> fill_;
    std::shared_ptr<Bitmap> rim_;
    Vec2 fillSize_{};
    Vec2 rimSize_{};
    Mesh mesh_;
};

}  // namespace ph
