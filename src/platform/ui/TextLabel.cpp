/*
 * Renders text to bitmaps with SDL_ttf, keeps them, and draws them as coloured quads. DrawUi and
 * PreferredSize both go through Rasterize, which compares a key with the previous one and renders
 * again only when they differ. Glyphs are rendered white and coloured when drawn, so a colour
 * change needs no new bitmap. An outline is a second, larger bitmap laid beneath the fill. A
 * TTF_Font remembers its outline and alignment between calls, so both are set before rendering.
 */
#include "platform/ui/TextLabel.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/reflection/TypeBuilder.h"
#include "platform/render/Painter.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/UiRect.h"

namespace ph {

PH_REGISTER_COMPONENT(TextLabel) {
    type.Inherits<Graphic>();
    type.Field("text", &TextLabel::text);
    type.Field("fontSize", &TextLabel::fontSize);
    type.Field("bold", &TextLabel::bold);
    type.Field("alignment", &TextLabel::alignment);
    type.Field("verticalAlignment", &TextLabel::verticalAlignment);
    type.Field("wrap", &TextLabel::wrap);
    type.Field("bestFit", &TextLabel::bestFit);
    type.Field("minFontSize", &TextLabel::minFontSize);
    type.Field("outlineWidth", &TextLabel::outlineWidth);
    type.Field("outlineColor", &TextLabel::outlineColor);
    type.Field("shadowOffset", &TextLabel::shadowOffset);
    type.Field("shadowColor", &TextLabel::shadowColor);
    type.Operation("SetText", &TextLabel::SetText);
}

TextLabel::TextLabel() {
    raycastTarget = false;
}

namespace {
SDL_Surface* Render(TTF_Font* font, const std::string& text, int wrapWidth) {
    const SDL_Color white{255, 255, 255, 255};
    // A wrap width of 0 tells SDL_ttf to break only at newlines.
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                          static_cast<Uint32>(std::max(0, wrapWidth)));
}
// The block the text takes in `font`: the widest of its lines by the number
// of lines, or (wrapped) as the wrapped rendering lays it out.
Vec2 Measure(TTF_Font* font, const std::string& text, int wrapWidth) {
    if (wrapWidth > 0) {
        SDL_Surface* s = Render(font, text, wrapWidth);
        if (!s) return {};
        Vec2 size{static_cast<float>(s->w), static_cast<float>(s->h)};
        SDL_FreeSurface(s);
        return size;
    }
    int widest = 0, lines = 0;
    size_t start = 0;
    // The `<=` lets a trailing newline count as one more line: "a\n" measures two lines, and an
    // empty string one.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        int w = 0, h = 0;
        const std::string line = text.substr(start, end - start);
        if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
        widest = std::max(widest, w);
        ++lines;
        start = end + 1;
    }
    return {static_cast<float>(widest), static_cast<float>(lines * TTF_FontLineSkip(font))};
}
}  // namespace

int TextLabel::FittedFontSize(const Key& key) const {
    if (!bestFit || key.fitWidth <= 0 || key.fitHeight <= 0) return fontSize;
    // The upper bound stops a large minimum from enlarging the text: with `fontSize` 20 and
    // `minFontSize` 24 the result is 20 and the loop never runs.
    const int smallest = std::clamp(minFontSize, 1, std::max(1, fontSize));
    // The rim shows on both sides, so an outline of 3 adds 6 to the width and to the height.
    const float rim = 2.0f * static_cast<float>(key.outline);
    for (int size = fontSize; size > smallest; --size) {
        TTF_Font* font = FontLibrary::Get().Font(size, bold);
        if (!font) return fontSize;
        TTF_SetFontOutline(font, 0);
        Vec2 need = Measure(font, text, key.wrapWidth) + Vec2{rim, rim};
        if (need.x <= static_cast<float>(key.fitWidth) &&
            need.y <= static_cast<float>(key.fitHeight)) {
            return size;
        }
    }
    // Returned without being measured, so text at this size may still overflow the rectangle.
    return smallest;
}

void TextLabel::Rasterize(const Rect& rect) {
    // The rectangle's size enters the key only under `wrap` or `bestFit`, so resizing a plain
    // label costs no rendering. Sizes are cut to whole pixels (200.7 becomes 200), which also
    // ignores changes smaller than that.
    Key key{text,
            fontSize,
            bold,
            wrap,
            wrap ? static_cast<int>(rect.width()) : 0,
            static_cast<int>(alignment),
            static_cast<int>(std::lround(std::max(0.0f, outlineWidth))),
            bestFit ? static_cast<int>(rect.width()) : 0,
            bestFit ? static_cast<int>(rect.height()) : 0};
    if (rasterized_ && key == key_) return;
    key_ = key;
    // Set ahead of the early returns, so empty text or a font that fails to load is not tried
    // again until the key changes.
    rasterized_ = true;
    // The old bitmaps go first, so a failed render leaves nothing to draw rather than the previous
    // text.
    fill_.reset();
    rim_.reset();
    fillSize_ = rimSize_ = {};
    drawnFontSize_ = fontSize;
    if (text.empty()) return;
    drawnFontSize_ = FittedFontSize(key);
    TTF_Font* font = FontLibrary::Get().Font(drawnFontSize_, bold);
    if (!font) return;
    int align = alignment == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                : alignment == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                : TTF_WRAPPED_ALIGN_CENTER;
    TTF_SetFontWrappedAlign(font, align);
    TTF_SetFontOutline(font, 0);
    fill_ = Bitmap::FromSurface(Render(font, text, key.wrapWidth));
    if (fill_)
        fillSize_ = {static_cast<float>(fill_->width()), static_cast<float>(fill_->height())};
    if (key.outline > 0) {
        TTF_SetFontOutline(font, key.outline);
        rim_ = Bitmap::FromSurface(Render(font, text, key.wrapWidth));
        // Leaves the font without an outline for whoever uses it next.
        TTF_SetFontOutline(font, 0);
        if (rim_)
            rimSize_ = {static_cast<float>(rim_->width()), static_cast<float>(rim_->height())};
    }
}

Vec2 TextLabel::PreferredSize() {
    const UiRect* r = object() ? object()->GetComponent<UiRect>() : nullptr;
    Rasterize(r ? r->LocalRect() : Rect{});
    // The size of the fill alone; an outline reaches past it by its width on each side.
    return fillSize_;
}

int TextLabel::DrawnFontSize() {
    // Called for its side effect: it rasterises if needed, which brings `drawnFontSize_` up to
    // date.
    PreferredSize();
    return drawnFontSize_;
}

void TextLabel::DrawUi(Painter& painter, const Affine& placement, const Rect& rect) {
    Color c = DrawColor();
    // Tested before Rasterize, so a fully transparent label costs no rendering.
    if (c.a <= 0.0f) return;
    Rasterize(rect);
    if (!fill_) return;
    Vec2 size = fillSize_;
    float x = alignment == TextAlign::Left    ? rect.min.x
              : alignment == TextAlign::Right ? rect.max.x - size.x
                                              : rect.center().x - size.x * 0.5f;
    float y = verticalAlignment == TextVerticalAlign::Top      ? rect.max.y - size.y
              : verticalAlignment == TextVerticalAlign::Bottom ? rect.min.y
                                                               : rect.center().y - size.y * 0.5f;
    Rect block = Rect::FromSize({std::round(x), std::round(y)}, size);
    // Bitmap rows run downwards while y runs upwards here, so the vertical texture coordinates are
    // swapped.
    const Rect upright{{0.0f, 1.0f}, {1.0f, 0.0f}};
    auto draw = [&](const Bitmap* bitmap, const Rect& where, Color tone) {
        if (!bitmap || tone.a <= 0.0f) return;
        mesh_.Clear();
        mesh_.AddQuad(where, upright, tone);
        mesh_.Transform(placement);
        painter.DrawMesh(bitmap, mesh_);
    };
    float tintAlpha = c.a;
    if (shadowColor.a > 0.0f) {
        Rect shadow{block.min + shadowOffset, block.max + shadowOffset};
        // Multiplied by the label's alpha so the shadow fades along with the text: 0.5 on a label
        // at 0.4 gives 0.2.
        Color sc = shadowColor.WithAlpha(shadowColor.a * tintAlpha);
        if (rim_) {
            float o = static_cast<float>(key_.outline);
            // Uses the rim's bitmap so that the shadow has the outlined shape, not the thinner
            // fill.
            draw(rim_.get(), {shadow.min - Vec2{o, o}, shadow.min - Vec2{o, o} + rimSize_}, sc);
        } else {
            draw(fill_.get(), shadow, sc);
        }
    }
    if (rim_) {
        float o = static_cast<float>(key_.outline);
        // The rim bitmap is larger by the outline on every side, so it starts that much lower and
        // further left: a fill at (100, 50) with outline 3 puts it at (97, 47).
        Rect rim{block.min - Vec2{o, o}, block.min - Vec2{o, o} + rimSize_};
        draw(rim_.get(), rim, outlineColor.WithAlpha(outlineColor.a * tintAlpha));
    }
    // Drawn last, over the shadow and the rim, which would otherwise cover the letters.
    draw(fill_.get(), block, c);
}

}  // namespace ph
