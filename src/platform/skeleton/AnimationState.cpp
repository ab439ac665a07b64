/*
 * Runs animation entries on tracks and turns their progress into events. SetAnimation and
 * AddAnimation put entries on a track, Update moves the playing entry on and hands over to a
 * queued one when its start time is reached, and Apply poses the skeleton at the times reached.
 * Begin, Advance and End only add to one shared event queue; the public calls that use them finish
 * with Deliver, so listeners meet settled tracks. Slots keyed by an ended entry wait in a list
 * until the next Apply.
 */
#include "platform/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/skeleton/Skeleton.h"

namespace ph {
namespace {

// A frame never reports more completions of one looping entry than this (a
// very short loop under a huge time scale would otherwise flood listeners).
constexpr int kMaxCompletionsPerUpdate = 100;

}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

AnimationState::~AnimationState() = default;

bool AnimationState::CheckTrack(int track, const char* what) const {
    if (track >= 0 && track < kMaxTracks) return true;
    Log::Warning(std::string(what) + ": track " + std::to_string(track) + " of skeleton \"" +
                 data_->name + "\" is out of range (0.." + std::to_string(kMaxTracks - 1) + ")");
    return false;
}

const Animation* AnimationState::FindOrWarn(const std::string& name) const {
    const Animation* a = data_->FindAnimation(name);
    if (!a) Log::Warning("skeleton \"" + data_->name + "\" has no animation \"" + name + "\"");
    return a;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& name,
                                                         bool loop) {
    if (!CheckTrack(track, "SetAnimation")) return nullptr;
    const Animation* animation = FindOrWarn(name);
    if (!animation) return nullptr;
    // Tracks are made on demand, with idle ones below: a first use of track 3 makes four. Growing
    // can move the tracks, so the reference is taken afterwards.
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(track + 1);
    Track& t = tracks_[track];
    t.queue.clear();
    t.waited = 0;
    End(t);
    auto entry = std::make_shared<TrackEntry>(track, *animation, loop, 0.0f);
    Begin(t, entry, 0.0f);
    // Listeners may run inside this call and replace the entry again, so the one returned can
    // already have ended.
    Deliver();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const std::string& name,
                                                         bool loop, float delay) {
    if (!CheckTrack(track, "AddAnimation")) return nullptr;
    const Animation* animation = FindOrWarn(name);
    if (!animation) return nullptr;
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(track + 1);
    Track& t = tracks_[track];
    auto entry = std::make_shared<TrackEntry>(track, *animation, loop, std::max(0.0f, delay));
    // An idle track has no entry whose end could be waited for, so the delay is measured by the
    // track's waited time, restarted at 0 here.
    if (!t.current && t.queue.empty()) {
        if (entry->delay_ <= 0) {
            Begin(t, entry, 0.0f);
            Deliver();
            return entry;
        }
        t.waited = 0;
    }
    t.queue.push_back(entry);
    // Only the head of the queue gets a start time; those behind it are scheduled when the entry
    // before them begins.
    if (t.queue.size() == 1) ScheduleNext(t);
    return entry;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
    Track& t = tracks_[track];
    t.queue.clear();
    t.waited = 0;
    End(t);
    Deliver();
}

void AnimationState::ClearTracks() {
    for (Track& t : tracks_) {
        t.queue.clear();
        t.waited = 0;
        End(t);
    }
    Deliver();
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[track].current;
}

int AnimationState::QueuedCount(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return 0;
    return static_cast<int>(tracks_[track].queue.size());
}

void AnimationState::Begin(Track& t, std::shared_ptr<TrackEntry> entry, float time) {
    t.current = std::move(entry);
    t.current->started_ = true;
    t.current->trackTime_ = 0;
    // Start is queued before time moves on, so it precedes a Complete caused by carried time.
    Emit(AnimationEvent::Type::Start, t.current);
    // Time carried over from the entry before: completions inside it count.
    if (time > 0) Advance(t.current, time);
    ScheduleNext(t);
}

void AnimationState::End(Track& t) {
    if (!t.current) return;
    std::shared_ptr<TrackEntry> ended = std::move(t.current);
    t.current.reset();
    ended->ended_ = true;
    const int slotCount = static_cast<int>(data_->slots.size());
    // No skeleton is at hand here, so the slots are only noted. A slot may be listed twice, which
    // merely repeats its reset.
    for (int s = 0; s < slotCount; ++s) {
        if (ended->animation().KeysSlot(s)) slotsToReset_.push_back(s);
    }
    Emit(AnimationEvent::Type::End, ended);
}

// Works out when the first queued entry takes over from the playing one.
void AnimationState::ScheduleNext(Track& t) {
    if (t.queue.empty() || !t.current) return;
    TrackEntry& next = *t.queue.front();
    const TrackEntry& cur = *t.current;
    const float d = cur.animation().duration();
    float end;
    if (cur.loop() && d > 0) {
        // The end of the loop now playing: with a length of 2 and a track time of 5, floor(2.5) +
        // 1 is 3, so the loop ends at 6.
        end = d * (std::floor(cur.trackTime() / d) + 1.0f);
    } else {
        // For a one-shot animation that has already finished, the current time stands in for its
        // end: length 1 at track time 3 gives 3, and the delay counts from there.
        end = std::max(d, cur.trackTime());
    }
    next.startAt_ = end + next.delay();
}

void AnimationState::Advance(const std::shared_ptr<TrackEntry>& entry, float delta) {
    const float before = entry->trackTime_;
    entry->trackTime_ += delta;
    const float d = entry->animation().duration();
    if (!entry->loop()) {
        // A finished one-shot entry stays current and its time keeps growing, so the completion
        // count also serves as the flag that stops a second Complete.
        if (entry->completions_ == 0 && entry->trackTime_ >= d) {
            entry->completions_ = 1;
            Emit(AnimationEvent::Type::Complete, entry);
        }
        return;
    }
    // A loop of no length completes once per update that moves time on.
    int count = delta > 0 ? 1 : 0;
    if (d > 0) {
        // Counts the loop ends crossed in this step: with a length of 2, going from 3 to 7 gives 3
        // - 1 = 2 completions.
        count = static_cast<int>(std::floor(entry->trackTime_ / d)) -
                static_cast<int>(std::floor(before / d));
    }
    // Completions above the cap are dropped, not put off to the next update, as the track time has
    // already moved past them.
    count = std::min(count, kMaxCompletionsPerUpdate);
    for (int i = 0; i < count; ++i) {
        ++entry->completions_;
        Emit(AnimationEvent::Type::Complete, entry);
    }
}

void AnimationState::Update(float delta) {
    // Either factor counts as 0 when negative, so time cannot run backwards.
    const float dt = std::max(0.0f, delta) * std::max(0.0f, timeScale);
    for (size_t i = 0; i < tracks_.size(); ++i) {
        // No listener runs before Deliver, so the tracks stay as they are here.
        if (tracks_[i].current) {
            Advance(tracks_[i].current, dt);
        } else if (!tracks_[i].queue.empty()) {
            tracks_[i].waited += dt;
        }
        // Hand over to queued entries whose time has come (a long frame may
        // pass several short ones).
        for (int guard = 0; guard < 1000; ++guard) {
            Track& t = tracks_[i];
            if (t.queue.empty()) break;
            TrackEntry& next = *t.queue.front();
            float over;
            if (t.current) {
                // A negative start time is taken as not worked out yet.
                if (next.startAt_ < 0) ScheduleNext(t);
                if (t.current->trackTime() < next.startAt_) break;
                // The time past the handover goes to the new entry: a start time of 2 and a track
                // time of 2.25 give it 0.25 seconds.
                over = t.current->trackTime() - next.startAt_;
            } else {
                if (t.waited < next.delay()) break;
                over = t.waited - next.delay();
                t.waited = 0;
            }
            // Shares ownership before the pop, as the queue may hold the last reference to the
            // entry.
            std::shared_ptr<TrackEntry> entry = t.queue.front();
            t.queue.pop_front();
            // End comes before Begin so that listeners hear the old entry's End before the new
            // one's Start; on an idle track it does nothing.
            End(t);
            Begin(t, std::move(entry), over);
        }
    }
    Deliver();
}

void AnimationState::Apply(Skeleton& skeleton) {
    // Resetting comes before the tracks are applied, so a slot that a playing animation also keys
    // gets its value back in the same call. The list is used up here, which ties a state to one
    // skeleton.
    for (int s : slotsToReset_) {
        if (s < static_cast<int>(skeleton.slots().size())) skeleton.SetSlotToSetupPose(s);
    }
    slotsToReset_.clear();
    skeleton.SetBonesToSetupPose();
    for (const Track& t : tracks_) {
        if (t.current) t.current->animation().Apply(skeleton, t.current->AnimationTime());
    }
}

int AnimationState::AddListener(Listener listener) {
    // Ids count up and are not given out again, so Deliver can tell a removed listener from a
    // newer one.
    const int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void AnimationState::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void AnimationState::Emit(AnimationEvent::Type type, const std::shared_ptr<TrackEntry>& entry) {
    if (!entry) return;
    events_.push_back({type, entry});
}

void AnimationState::Deliver() {
    if (delivering_) return;  // the outer delivery picks up what was added
    delivering_ = true;
    // Events caused by listeners join the back of the queue: a SetAnimation made on Complete has
    // its End and Start delivered by this same loop.
    while (!events_.empty()) {
        AnimationEvent event = std::move(events_.front());
        events_.pop_front();
        // Works from a copy of the ids, because a listener may change the list while it runs and
        // so invalidate iterators into it.
        std::vector<int> ids;
        ids.reserve(listeners_.size());
        for (const auto& l : listeners_) ids.push_back(l.first);
        for (int id : ids) {
            // Skip listeners removed by an earlier one; copy the callable, as
            // the listener may remove itself while it runs.
            auto it = std::find_if(listeners_.begin(), listeners_.end(),
                                   [id](const auto& l) { return l.first == id; });
            if (it == listeners_.end()) continue;
            Listener fn = it->second;
            if (fn) fn(event);
        }
    }
    delivering_ = false;
}

}  // namespace ph
