/*
 * Builds a skeleton and its animation state on first need, and keeps the pose and the bone
 * followers in step with them. Calls that alter the animation or skin go through Ready, which
 * builds if necessary, and then mark the playback changed instead of posing at once. RefreshPose
 * does the posing, reached from the component's update, from drawing or from RefreshChanged. The
 * changed_ flag mirrors membership of one list shared by the playbacks, so the two must be altered
 * together.
 */
#include "platform/skeleton/SkeletonPlayback.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonBoneFollower.h"

namespace ph {
namespace {

// Playbacks changed since their last pose, posed before the frame is drawn.
std::vector<SkeletonPlayback*>& Changed() {
    static std::vector<SkeletonPlayback*> changed;
    return changed;
}

}  // namespace

SkeletonPlayback::SkeletonPlayback() = default;

SkeletonPlayback::~SkeletonPlayback() {
    // The list holds raw pointers, so a playback destroyed while waiting for its pose must take
    // itself out.
    if (changed_) std::erase(Changed(), this);
}

void SkeletonPlayback::EnsureBuilt() {
    // building_ turns away a nested call made while Build is still at work, which would otherwise
    // start a second build.
    if (skeleton_ || building_) return;
    Setup setup = AuthoredSetup();
    if (setup.data) Build(setup);
}

void SkeletonPlayback::Build(const Setup& setup) {
    building_ = true;
    skeleton_ = std::make_unique<Skeleton>(setup.data);
    state_ = std::make_unique<AnimationState>(setup.data);
    state_->timeScale = setup.timeScale;
    // An unknown skin only warns; the build goes on with the skin the new skeleton already has.
    if (!setup.skin.empty() && !skeleton_->SetSkin(setup.skin)) {
        Log::Warning("skeleton \"" + setup.data->name + "\" has no skin \"" + setup.skin + "\"");
    }
    skeleton_->SetSlotsToSetupPose();
    // Goes to the state directly, without MarkChanged, because the RefreshPose below shows the
    // result.
    if (!setup.animation.empty()) state_->SetAnimation(0, setup.animation, setup.loop);
    building_ = false;
    RefreshPose();
}

void SkeletonPlayback::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    // Followers stay registered and are placed on the new skeleton by Build. With null data
    // nothing is built here, but the next call that needs a skeleton builds from the authored
    // fields again.
    skeleton_.reset();
    state_.reset();
    if (!data) return;
    // Only the data is filled in: the authored skin, animation and time scale are not used for a
    // skeleton set from code.
    Setup setup;
    setup.data = std::move(data);
    Build(setup);
}

Skeleton* SkeletonPlayback::skeleton() {
    EnsureBuilt();
    return skeleton_.get();
}

AnimationState* SkeletonPlayback::state() {
    EnsureBuilt();
    return state_.get();
}

std::string SkeletonPlayback::skeletonName() {
    EnsureBuilt();
    return skeleton_ ? skeleton_->data().name : std::string();
}

bool SkeletonPlayback::Ready(const char* what) {
    EnsureBuilt();
    if (skeleton_) return true;
    const SceneObject* o = playbackObject();
    Log::Warning(std::string(what) + " on \"" + (o ? o->name() : std::string("?")) +
                 "\": it has no skeleton data");
    return false;
}

void SkeletonPlayback::MarkChanged() {
    // Several changes between two poses give one list entry and one pose.
    if (changed_) return;
    changed_ = true;
    Changed().push_back(this);
}

std::shared_ptr<TrackEntry> SkeletonPlayback::SetAnimation(int track, const std::string& name,
                                                           bool loop) {
    if (!Ready("SetAnimation")) return nullptr;
    auto entry = state_->SetAnimation(track, name, loop);
    if (entry) MarkChanged();
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonPlayback::AddAnimation(int track, const std::string& name,
                                                           bool loop, float delay) {
    if (!Ready("AddAnimation")) return nullptr;
    auto entry = state_->AddAnimation(track, name, loop, delay);
    // An entry that still waits in the queue leaves the current pose as it is; only one that
    // started at once needs a new pose.
    if (entry && entry->started()) MarkChanged();
    return entry;
}

void SkeletonPlayback::ClearTrack(int track) {
    if (!Ready("ClearTrack")) return;
    state_->ClearTrack(track);
    MarkChanged();
}

void SkeletonPlayback::ClearTracks() {
    if (!Ready("ClearTracks")) return;
    state_->ClearTracks();
    MarkChanged();
}

bool SkeletonPlayback::HasAnimation(const std::string& name) {
    // Asks without a warning, so callers can probe for a name before SetAnimation.
    EnsureBuilt();
    return skeleton_ && skeleton_->data().FindAnimation(name) != nullptr;
}

std::string SkeletonPlayback::CurrentAnimation(int track) {
    EnsureBuilt();
    if (!state_) return {};
    auto entry = state_->GetCurrent(track);
    return entry ? entry->animationName() : std::string();
}

int SkeletonPlayback::AddListener(AnimationState::Listener listener) {
    if (!Ready("AddListener")) return 0;
    return state_->AddListener(std::move(listener));
}

int SkeletonPlayback::AddCompleteListener(std::function<void(const TrackEntry&)> onComplete) {
    // 0 stands for no registration, as in AddListener without skeleton data.
    if (!onComplete) return 0;
    return AddListener([fn = std::move(onComplete)](const AnimationEvent& e) {
        if (e.type == AnimationEvent::Type::Complete) fn(*e.entry);
    });
}

void SkeletonPlayback::RemoveListener(int id) {
    // Does not build: without a state there is no listener to remove.
    if (state_) state_->RemoveListener(id);
}

float SkeletonPlayback::currentTimeScale() {
    EnsureBuilt();
    return state_ ? state_->timeScale : AuthoredSetup().timeScale;
}

void SkeletonPlayback::SetTimeScale(float scale) {
    if (!Ready("SetTimeScale")) return;
    // Negative scales become 0, so -2 holds the frame. The pose at the current time stays the
    // same, hence no MarkChanged.
    state_->timeScale = std::max(0.0f, scale);
}

bool SkeletonPlayback::SetSkin(const std::string& name) {
    if (!Ready("SetSkin")) return false;
    if (!skeleton_->SetSkin(name)) {
        Log::Warning("skeleton \"" + skeleton_->data().name + "\" has no skin \"" + name + "\"");
        return false;
    }
    MarkChanged();
    return true;
}

std::string SkeletonPlayback::skinName() {
    EnsureBuilt();
    return skeleton_ ? skeleton_->skinName() : std::string();
}

void SkeletonPlayback::SetSlotsToSetupPose() {
    if (!Ready("SetSlotsToSetupPose")) return;
    skeleton_->SetSlotsToSetupPose();
    MarkChanged();
}

void SkeletonPlayback::RefreshPose() {
    // Leaves the list before anything else, even without a skeleton; RefreshChanged relies on this
    // to come to an end.
    if (changed_) {
        changed_ = false;
        std::erase(Changed(), this);
    }
    if (!skeleton_) return;
    // The order matters: the state sets the pose, the world transforms are computed from it, and
    // followers are placed from those.
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
    // Followers that no longer exist are dropped first, so the loop below can use each handle
    // unchecked.
    std::erase_if(followers_, [](const Handle<SkeletonBoneFollower>& f) { return !f; });
    for (const auto& f : followers_) f->Place(*this);
}

void SkeletonPlayback::AdvancePlayback(float delta) {
    EnsureBuilt();
    if (!state_) return;
    state_->Update(delta);
    RefreshPose();
}

void SkeletonPlayback::RefreshIfChanged() {
    if (changed_) RefreshPose();
}

void SkeletonPlayback::AddFollower(SkeletonBoneFollower* follower) {
    // A follower that registers twice is kept once.
    for (const auto& f : followers_) {
        if (f.get() == follower) return;
    }
    followers_.emplace_back(follower);
    // Without a skeleton yet, the follower waits for the RefreshPose at the end of Build.
    if (skeleton_) follower->Place(*this);
}

void SkeletonPlayback::RemoveFollower(SkeletonBoneFollower* follower) {
    std::erase_if(followers_, [follower](const Handle<SkeletonBoneFollower>& f) {
        return !f || f.get() == follower;
    });
}

void SkeletonPlayback::RefreshChanged() {
    // Posing runs no game code, so the list only shrinks while we walk it.
    while (!Changed().empty()) Changed().back()->RefreshPose();
}

}  // namespace ph
