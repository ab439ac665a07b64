#pragma once

#include <cmath>
#include <string>

#include "platform/skeleton/Animation.h"

namespace ph {

// One animation playing (or waiting to play) on a track of an animation state.
class TrackEntry {
  public:
    TrackEntry(int track, const Animation& animation, bool loop, float delay)
        : track_(track), animation_(&animation), loop_(loop), delay_(delay) {}

    int track() const { return track_; }
    const Animation& animation() const { return *animation_; }
    const std::string& animationName() const { return animation_->name(); }
    bool loop() const { return loop_; }
    // For a queued entry: seconds after the end of the entry before it.
    float delay() const { return delay_; }
    // Seconds since it started, in the state's scaled time.
    float trackTime() const { return trackTime_; }
    // Completions so far: 1 once a one-shot animation has ended, one per loop
    // for a looping one.
    int completions() const { return completions_; }
    bool started() const { return started_; }
    bool ended() const { return ended_; }

    // Where in the animation it is: wrapped for a loop, held at the end otherwise.
    float AnimationTime() const {
        const float d = animation_->duration();
        if (d <= 0) return 0;
        if (loop_) return std::fmod(trackTime_, d);
        return trackTime_ < d ? trackTime_ : d;
    }

  private:
    friend class AnimationState;
    int track_;
    const Animation* animation_;
    bool loop_;
    float delay_;
    float trackTime_ = 0;
    int completions_ = 0;
    bool started_ = false;
    bool ended_ = false;
    // For the first entry of a queue: the time of the playing entry at which
    // this one takes over; negative until it is known.
    float startAt_ = -1;
};

}  // namespace ph
