#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Handle.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"

namespace ph {

class SceneObject;
class SkeletonBoneFollower;

// The part shared by the world skeleton (SkeletonPlayer) and the UI one
// (SkeletonImage): a live skeleton, its animation state and the bone
// followers hung below it. Game code drives either through this interface
// (find one with GetComponent<SkeletonPlayback>()).
//
// The skeleton is built from the component's authored fields the first time
// it is needed (its creation, or any call before that), with the authored
// skin and starting animation. The pose moves on in the component's update by
// the frame's scaled time; a change made between updates (a new animation, a
// skin, the setup pose) is posed before the frame is drawn.
//
// Calls on a component without skeleton data, or with a skin or animation
// name the skeleton does not have, are warnings in the debug log and change
// nothing.
class SkeletonPlayback {
  public:
    // What the component authors: data, starting skin and animation.
    struct Setup {
        std::shared_ptr<const SkeletonData> data;
        std::string skin;
        std::string animation;
        bool loop = true;
        float timeScale = 1.0f;
    };

    SkeletonPlayback();
    virtual ~SkeletonPlayback();
    SkeletonPlayback(const SkeletonPlayback&) = delete;
    SkeletonPlayback& operator=(const SkeletonPlayback&) = delete;

    // Null until there is skeleton data.
    Skeleton* skeleton();
    AnimationState* state();
    // Replaces the skeleton (and drops the animation state with its listeners).
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    // The skeleton asset's name, for messages ("" without one).
    std::string skeletonName();

    // Animations, by name (see AnimationState).
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop,
                                             float delay);
    void ClearTrack(int track);
    void ClearTracks();
    bool HasAnimation(const std::string& name);
    // The name playing on a track, "" for none.
    std::string CurrentAnimation(int track = 0);

    // Listeners stay registered until removed (ids from AddListener).
    int AddListener(AnimationState::Listener listener);
    // Runs on every completion of any animation on any track (for a looping
    // animation, at the end of each loop).
    int AddCompleteListener(std::function<void(const TrackEntry&)> onComplete);
    void RemoveListener(int id);

    // The state's time scale (0 holds the current frame).
    float currentTimeScale();
    void SetTimeScale(float scale);

    // Switches skin by name; false (with a warning) for an unknown one.
    bool SetSkin(const std::string& name);
    std::string skinName();
    void SetSlotsToSetupPose();
    // Poses the skeleton from its animation state now, and places its
    // followers; the next drawing shows it.
    void RefreshPose();

    // Skeleton units in the local space of the component's object: 1 in the
    // world, the image's pixels per unit in the UI.
    virtual float localUnitsPerSkeletonUnit() const = 0;
    // The object the skeleton is drawn at.
    virtual SceneObject* playbackObject() const = 0;

    // Followers register while they are enabled.
    void AddFollower(SkeletonBoneFollower* follower);
    void RemoveFollower(SkeletonBoneFollower* follower);

    // Poses every skeleton changed since its last pose (the engine calls this
    // after the frame's updates, delayed calls and tweens).
    static void RefreshChanged();

  protected:
    // The component's authored fields.
    virtual Setup AuthoredSetup() const = 0;
    // Builds the skeleton from the authored fields once they name data.
    void EnsureBuilt();
    // The component's update: advance by `delta` seconds and pose.
    void AdvancePlayback(float delta);
    // Before drawing: pose if something changed since the last pose.
    void RefreshIfChanged();

  private:
    bool Ready(const char* what);
    void MarkChanged();
    void Build(const Setup& setup);

    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::vector<Handle<SkeletonBoneFollower>> followers_;
    bool building_ = false;
    bool changed_ = false;
};

}  // namespace ph
