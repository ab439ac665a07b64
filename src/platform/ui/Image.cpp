/*
 * Draws a sprite or a plain colour by rebuilding a mesh at each draw. DrawUi picks the area,
 * builds the mesh in the object's local space, then transforms it by the placement and paints it.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/reflection/TypeBuilder.h"
#include "platform/render/Painter.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRect.h"

namespace ph {

PH_REGISTER_COMPONENT(Image) {
    type.Inherits<Graphic>();
    type.Field("sprite", &Image::sprite);
    type.Field("imageType", &Image::imageType);
    type.Field("fillMethod", &Image::fillMethod);
    type.Field("fillOrigin", &Image::fillOrigin);
    type.Field("fillAmount", &Image::fillAmount);
    type.Field("fillClockwise", &Image::fillClockwise);
    type.Field("preserveAspect", &Image::preserveAspect);
    type.Operation("SetFillAmount", &Image::SetFillAmount);
    type.Operation("SetNativeSize", &Image::SetNativeSize);
}

void Image::SetSprite(std::shared_ptr<Sprite> s) {
    // The path is copied out first, because `s` is moved from on the next line.
    std::string path = s ? s->path() : std::string();
    sprite = AssetRef<Sprite>(std::move(s), std::move(path));
}

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (!sprite) return;
    if (UiRect* r = UiRect::Of(object())) r->size = sprite->nativeSize();
}

void Image::DrawUi(Painter& painter, const Affine& placement, const Rect& rect) {
    Color c = DrawColor();
    if (c.a <= 0.0f || rect.width() <= 0 || rect.height() <= 0) return;
    const Sprite* s = sprite.get();
    Rect area = rect;
    if (preserveAspect && s && imageType == ImageType::Simple) {
        Vec2 native = s->nativeSize();
        if (native.x > 0 && native.y > 0) {
            // The smaller ratio fits the whole sprite inside. A 50x50 sprite in a 200x100
            // rectangle gives k = min(4, 2) = 2, so it draws 100x100, centred.
            float k = std::min(rect.width() / native.x, rect.height() / native.y);
            Vec2 half = native * (0.5f * k);
            area = {rect.center() - half, rect.center() + half};
        }
    }
    // Clamped again because `fillAmount` is a public field that can be set without SetFillAmount.
    SpriteFill fill{fillMethod, fillOrigin, std::clamp(fillAmount, 0.0f, 1.0f), fillClockwise};
    SpriteMesh::Options options;
    options.sliced = imageType == ImageType::Sliced;
    // A full image passes no fill. `options` holds the address of `fill`, which must stay alive
    // until Build returns.
    options.fill = fill.amount < 1.0f ? &fill : nullptr;
    mesh_.Clear();
    SpriteMesh::Build(mesh_, s, area, c, options);
    mesh_.Transform(placement);
    painter.DrawMesh(s ? s->bitmap().get() : nullptr, mesh_);
}

}  // namespace ph
