/*
 * Ties a scene object to a named bone. Enabling it looks for a SkeletonPlayback among its
 * ancestors and registers with the one it finds; disabling it unregisters and forgets it. In
 * between, Place reads the bone's posed transform from the playback it is given and writes it to
 * the object.
 */
#include "platform/skeleton/SkeletonBoneFollower.h"

#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonPlayback.h"

namespace ph {

PH_REGISTER_COMPONENT(SkeletonBoneFollower) {
    type.Field("boneName", &SkeletonBoneFollower::boneName);
    type.Field("followRotation", &SkeletonBoneFollower::followRotation);
    type.Field("followScale", &SkeletonBoneFollower::followScale);
}

void SkeletonBoneFollower::OnEnable() {
    // The search starts at the parent, so a skeleton on this same object is not considered.
    SceneObject* parent = object()->parent();
    SkeletonPlayback* playback =
        parent ? parent->GetComponentInParent<SkeletonPlayback>() : nullptr;
    if (!playback) {
        Log::Warning("SkeletonBoneFollower on \"" + object()->name() + "\": no skeleton above it");
        return;
    }
    followed_ = playback;
    // A cross-cast from the playback interface to its Component side. OnDisable calls through the
    // raw pointer only while this handle also tests true.
    followedComponent_ = dynamic_cast<Component*>(playback);
    playback->AddFollower(this);
}

void SkeletonBoneFollower::OnDisable() {
    if (followed_ && followedComponent_) followed_->RemoveFollower(this);
    followed_ = nullptr;
    followedComponent_.reset();
}

void SkeletonBoneFollower::Place(SkeletonPlayback& playback) {
    Skeleton* skeleton = playback.skeleton();
    SceneObject* host = playback.playbackObject();
    if (!skeleton || !host) return;
    const Bone* bone = skeleton->FindBone(boneName);
    if (!bone) {
        // Place runs again at each pose, so the flag keeps a wrong bone name from flooding the
        // log. It is not cleared on disable.
        if (!warned_) {
            Log::Warning("SkeletonBoneFollower on \"" + object()->name() + "\": skeleton \"" +
                         skeleton->data().name + "\" has no bone \"" + boneName + "\"");
            warned_ = true;
        }
        return;
    }
    const float units = playback.localUnitsPerSkeletonUnit();
    // With 100 local units per skeleton unit, a bone at (0.5, 2) gives (50, 200).
    const Vec2 p = bone->world().translation() * units;
    SceneObject* self = object();
    if (self->parent() == host) {
        // Only x and y come from the bone; the object's own z stays, which preserves its depth.
        self->SetLocalPosition({p.x, p.y, self->localPosition().z});
        if (followRotation) {
            Vec3 e = self->localEulerAngles();
            self->SetLocalEulerAngles({e.x, e.y, bone->world().RotationDegrees()});
        }
        if (followScale) {
            const Vec2 s = bone->world().Scale();
            self->SetLocalScale({s.x, s.y, self->localScale().z});
        }
        return;
    }
    const Vec3 world = host->TransformPoint({p.x, p.y, 0.0f});
    self->SetPosition({world.x, world.y, self->position().z});
    if (followRotation) {
        // World angles add up here: a host turned 30 degrees and a bone at 45 give 75.
        self->SetEulerAngles({0.0f, 0.0f, host->eulerAngles().z + bone->world().RotationDegrees()});
    }
}

}  // namespace ph
