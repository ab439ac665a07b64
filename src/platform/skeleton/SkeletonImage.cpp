/*
 * Shows an animated skeleton as a UI graphic. The authored fields reach the playback base through
 * AuthoredSetup; creation asks that base to build, each update advances it by the frame's delta
 * time, and DrawUi passes the resulting pose to SkeletonDrawer. The registration also exposes the
 * playback controls as named operations.
 */
#include "platform/skeleton/SkeletonImage.h"

#include "platform/app/Time.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/skeleton/SkeletonDrawer.h"

namespace ph {

PH_REGISTER_COMPONENT(SkeletonImage) {
    type.Inherits<Graphic>();
    type.Field("skeletonData", &SkeletonImage::skeletonData);
    type.Field("skin", &SkeletonImage::skin);
    type.Field("animation", &SkeletonImage::animation);
    type.Field("loop", &SkeletonImage::loop);
    type.Field("timeScale", &SkeletonImage::timeScale);
    type.Field("pixelsPerUnit", &SkeletonImage::pixelsPerUnit);
    type.Operation("PlayOnce", &SkeletonImage::PlayOnce);
    type.Operation("PlayLoop", &SkeletonImage::PlayLoop);
    type.Operation("QueueOnce", &SkeletonImage::QueueOnce);
    type.Operation("QueueLoop", &SkeletonImage::QueueLoop);
    type.OperationFn("ClearTracks", ArgKind::None, [](SkeletonImage& p) { p.ClearTracks(); });
    type.OperationFn("SetSkin", ArgKind::String, [](SkeletonImage& p, const OperationArg& a) {
        p.SetSkin(std::get<std::string>(a));
    });
    type.OperationFn("SetSlotsToSetupPose", ArgKind::None,
                     [](SkeletonImage& p) { p.SetSlotsToSetupPose(); });
    type.OperationFn("SetTimeScale", ArgKind::Float, [](SkeletonImage& p, const OperationArg& a) {
        p.SetTimeScale(std::get<float>(a));
    });
}

SkeletonPlayback::Setup SkeletonImage::AuthoredSetup() const {
    return {skeletonData.shared(), skin, animation, loop, timeScale};
}

void SkeletonImage::OnCreate() {
    EnsureBuilt();
}

void SkeletonImage::OnUpdate() {
    AdvancePlayback(Time::deltaTime());
}

void SkeletonImage::DrawUi(Painter& painter, const Affine& placement, const Rect&) {
    // Comes before skeleton() is read, so the pointer below is the one in place after any refresh.
    RefreshIfChanged();
    Skeleton* s = skeleton();
    if (!s) return;
    // Scales skeleton units before the placement applies: at 100, a point at x = 1.5 lands 150
    // from the pivot. Bone followers use the same field through localUnitsPerSkeletonUnit, so both
    // must change together or attached objects drift off their bones.
    const float k = pixelsPerUnit;
    SkeletonDrawer::Draw(painter, *s, placement * Affine::Scaling({k, k, 1.0f}), DrawColor(),
                         mesh_);
}

}  // namespace ph
