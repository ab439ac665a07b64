/*
 * Binds the canvas to the main camera on creation, then on start launches three tweens of equal
 * length: the shade's fade, the camera's move and its zoom. The shade does not depend on the
 * camera, so without a camera or a focus the screen still dims.
 */
#include "ui_anim/CanvasFadeShadow.h"

#include "foundation/camera/CameraMainRef.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/render/RenderTweens.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"
#include "ui_anim/CameraZoomFocus.h"

namespace ph {

PH_REGISTER_COMPONENT(CanvasFadeShadow) {}

void CanvasFadeShadow::OnCreate() {
    if (Canvas* canvas = object()->GetComponent<Canvas>()) {
        canvas->SetCamera(CameraMainRef::mainCamera.get());
    }
}

void CanvasFadeShadow::OnStart() {
    Image* shade =
        object()->childCount() > 0 ? object()->GetChild(0)->GetComponent<Image>() : nullptr;
    if (shade) {
        shade->SetAlpha(0.0f);
        UiTweens::Fade(shade, kShadeAlpha, kSeconds).WithEase(Ease::Linear);
    } else {
        Log::Warning("CanvasFadeShadow on \"" + object()->Path() + "\" has no shade image");
    }

    Camera* camera = CameraMainRef::mainCamera.get();
    SceneObject* focus = CameraZoomFocus::Find();
    if (!camera || !focus) return;
    SceneObject* eye = camera->object();
    Vec3 at = focus->position();
    // The focus is read once and the camera keeps its own z: a focus at (3, 5) sends it to (3, 4).
    Tweens::Move(eye, {at.x, at.y - kBelowFocus, eye->position().z}, kSeconds)
        .WithEase(Ease::Linear);
    RenderTweens::OrthographicSize(camera, kZoomSize, kSeconds).WithEase(Ease::Linear);
}

}  // namespace ph
