/*
 * Connects the shared playback to a component in the world. Its authored fields become the Setup
 * the skeleton is built from at creation, each update advances and poses it, and drawing first
 * poses any change made since. The registration exposes the fields and the operations that
 * callback lists can call by name.
 */
#include "platform/skeleton/SkeletonPlayer.h"

#include "platform/app/Time.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/skeleton/SkeletonDrawer.h"

namespace ph {

PH_REGISTER_COMPONENT(SkeletonPlayer) {
    type.Field("skeletonData", &SkeletonPlayer::skeletonData);
    type.Field("skin", &SkeletonPlayer::skin);
    type.Field("animation", &SkeletonPlayer::animation);
    type.Field("loop", &SkeletonPlayer::loop);
    type.Field("timeScale", &SkeletonPlayer::timeScale);
    type.Field("color", &SkeletonPlayer::color);
    type.Field("sortingOrder", &SkeletonPlayer::sortingOrder);
    type.Operation("PlayOnce", &SkeletonPlayer::PlayOnce);
    type.Operation("PlayLoop", &SkeletonPlayer::PlayLoop);
    type.Operation("QueueOnce", &SkeletonPlayer::QueueOnce);
    type.Operation("QueueLoop", &SkeletonPlayer::QueueLoop);
    type.OperationFn("ClearTracks", ArgKind::None, [](SkeletonPlayer& p) { p.ClearTracks(); });
    // The argument must hold the kind declared beside it, here a string. SetSkin's result is
    // dropped, so an unknown skin shows only as a warning in the log.
    type.OperationFn("SetSkin", ArgKind::String, [](SkeletonPlayer& p, const OperationArg& a) {
        p.SetSkin(std::get<std::string>(a));
    });
    type.OperationFn("SetSlotsToSetupPose", ArgKind::None,
                     [](SkeletonPlayer& p) { p.SetSlotsToSetupPose(); });
    type.OperationFn("SetTimeScale", ArgKind::Float, [](SkeletonPlayer& p, const OperationArg& a) {
        p.SetTimeScale(std::get<float>(a));
    });
}

SkeletonPlayback::Setup SkeletonPlayer::AuthoredSetup() const {
    // The values follow the member order of Setup. skin and animation are both strings, so
    // swapping them there would still compile and mix them up here.
    return {skeletonData.shared(), skin, animation, loop, timeScale};
}

void SkeletonPlayer::OnCreate() {
    EnsureBuilt();
}

void SkeletonPlayer::OnUpdate() {
    AdvancePlayback(Time::deltaTime());
}

void SkeletonPlayer::DrawWorld(Painter& painter, const Affine& world) {
    // Catches a change made after the last pose; does nothing when the pose is current.
    RefreshIfChanged();
    if (Skeleton* s = skeleton()) SkeletonDrawer::Draw(painter, *s, world, color, mesh_);
}

}  // namespace ph
