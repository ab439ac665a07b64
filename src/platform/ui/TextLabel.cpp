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
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                          static_cast<Uint32>(std::max(0, wrapWidth)));
}
}  // namespace

void TextLabel::Rasterize(const Rect& rect) {
    Key key{text,
            fontSize,
            bold,
            wrap,
            wrap ? static_cast<int>(rect.width()) : 0,
            static_cast<int>(alignment),
            static_cast<int>(std::lround(std::max(0.0f, outlineWidth)))};
    if (rasterized_ && key == key_) return;
    key_ = key;
    rasterized_ = true;
    fill_.reset();
    rim_.reset();
    fillSize_ = rimSize_ = {};
    if (text.empty()) return;
    TTF_Font* font = FontLibrary::Get().Font(fontSize, bold);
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
        TTF_SetFontOutline(font, 0);
        if (rim_)
            rimSize_ = {static_cast<float>(rim_->width()), static_cast<float>(rim_->height())};
    }
}

Vec2 TextLabel::PreferredSize() {
    const UiRect* r = object() ? object()->GetComponent<UiRect>() : nullptr;
    Rasterize(r ? r->LocalRect() : Rect{});
    return fillSize_;
}

void TextLabel::DrawUi(Painter& painter, const Affine& placement, const Rect& rect) {
    Color c = DrawColor();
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
        Color sc = shadowColor.WithAlpha(shadowColor.a * tintAlpha);
        if (rim_) {
            float o = static_cast<float>(key_.outline);
            draw(rim_.get(), {shadow.min - Vec2{o, o}, shadow.min - Vec2{o, o} + rimSize_}, sc);
        } else {
            draw(fill_.get(), shadow, sc);
        }
    }
    if (rim_) {
        float o = static_cast<float>(key_.outline);
        Rect rim{block.min - Vec2{o, o}, block.min - Vec2{o, o} + rimSize_};
        draw(rim_.get(), rim, outlineColor.WithAlpha(outlineColor.a * tintAlpha));
    }
    draw(fill_.get(), block, c);
}

}  // namespace ph
