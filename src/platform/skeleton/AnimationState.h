#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/AnimationEvent.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/TrackEntry.h"

namespace ph {

class Skeleton;

// Plays a skeleton's animations on numbered tracks. Each track plays one
// entry at a time and keeps a queue of entries to play after it; tracks are
// applied in ascending order, so a higher track overrides what a lower one
// keys. There is no cross-fading: a new entry takes over at once.
//
// Time: Update(delta) advances every track by delta * timeScale seconds.
// A queued entry starts `delay` seconds after the end of the entry before it
// (a one-shot animation ends at its duration; a looping one at the end of the
// loop it is in when the queued entry comes next); if that entry had already
// ended, the delay counts from the moment the new entry was queued. Whatever
// time a frame runs past that point is carried into the new entry, so two
// skeletons driven alike stay in step.
//
// Listeners receive every event (start, complete, end) of every track and
// stay registered until removed. Events are delivered in order once the
// state's own bookkeeping is done, so a listener may set, queue or clear
// animations and add or remove listeners; a listener added while an event is
// being delivered first hears the next one.
//
// A name that the skeleton has no animation of is a warning in the debug log
// and leaves the state as it was.
class AnimationState {
  public:
    using Listener = std::function<void(const AnimationEvent&)>;
    static constexpr int kMaxTracks = 32;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const SkeletonData& data() const { return *data_; }

    float timeScale = 1.0f;

    // Plays `name` on `track` now, replacing what played there and dropping
    // what was queued. Null (with a warning) for an unknown name or track.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    // Queues `name` after the last entry of `track`; on an empty track it
    // starts after `delay` seconds (at once when the delay is 0).
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop,
                                             float delay);
    // Stops a track (its entry ends) and drops its queue.
    void ClearTrack(int track);
    void ClearTracks();

    // What plays on a track now; null when nothing does.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    // How many entries wait on a track.
    int QueuedCount(int track) const;

    void Update(float delta);
    // Poses the skeleton: every bone from its setup pose, then each track's
    // animation at its time. Slots that an ended animation keyed go back to
    // their setup pose first.
    void Apply(Skeleton& skeleton);

    int AddListener(Listener listener);
    void RemoveListener(int id);
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

  private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
        float waited = 0;  // time spent empty with something queued
    };

    bool CheckTrack(int track, const char* what) const;
    const Animation* FindOrWarn(const std::string& name) const;
    void Begin(Track& t, std::shared_ptr<TrackEntry> entry, float time);
    void End(Track& t);
    void ScheduleNext(Track& t);
    void Advance(const std::shared_ptr<TrackEntry>& entry, float delta);
    void Emit(AnimationEvent::Type type, const std::shared_ptr<TrackEntry>& entry);
    void Deliver();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
    std::deque<AnimationEvent> events_;
    bool delivering_ = false;
    std::vector<int> slotsToReset_;
};

}  // namespace ph
