/*
 * Samples keyed timelines at a given time and writes the results into a live skeleton. Bone values
 * combine with the setup pose, not the current one, so applying the same time twice gives the same
 * pose; attachments and colours replace what the slot holds. Keys are found by binary search and
 * so must be in time order. World placements are not recomputed here.
 */
#include "platform/skeleton/Animation.h"

#include <algorithm>

#include "platform/skeleton/Skeleton.h"

namespace ph {
namespace {

// Index of the last key at or before `time`, or -1 when `time` is before the first.
template <class Key>
int KeyBefore(const std::vector<Key>& keys, float time) {
    // Finds the first key later than time and steps back one: keys at 0, 1 and 2 give index 1 for
    // time 1.5, and -1 for time -0.5.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Key& k) { return t < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

// The fraction of the change from key i to key i + 1 at `time`.
template <class Key>
float Fraction(const std::vector<Key>& keys, int i, float time) {
    const float span = keys[i + 1].time - keys[i].time;
    // Keys that share a time leave no span to divide by, so the change counts as complete.
    const float t = span > 0 ? (time - keys[i].time) / span : 1.0f;
    return keys[i].curve.Apply(t);
}

// Needs at least one key, since front() and back() are read unchecked; Apply skips empty timelines
// first.
Vec2 BoneValue(const std::vector<Animation::BoneKey>& keys, float time) {
    int i = KeyBefore(keys, time);
    if (i < 0) return {keys.front().x, keys.front().y};
    if (i >= static_cast<int>(keys.size()) - 1) return {keys.back().x, keys.back().y};
    const float f = Fraction(keys, i, time);
    return {keys[i].x + (keys[i + 1].x - keys[i].x) * f,
            keys[i].y + (keys[i + 1].y - keys[i].y) * f};
}

}  // namespace

void Animation::Apply(Skeleton& skeleton, float time) const {
    for (const BoneTimeline& tl : boneTimelines) {
        if (tl.keys.empty()) continue;
        Bone& bone = skeleton.bones()[tl.bone];
        const BoneData& setup = bone.data();
        const Vec2 v = BoneValue(tl.keys, time);
        switch (tl.property) {
            case BoneProperty::Rotate:
                bone.rotation = setup.rotation + v.x;
                break;
            case BoneProperty::Translate:
                bone.x = setup.x + v.x;
                bone.y = setup.y + v.y;
                break;
            case BoneProperty::Scale:
                bone.scaleX = setup.scaleX * v.x;
                bone.scaleY = setup.scaleY * v.y;
                break;
        }
    }
    for (const AttachmentTimeline& tl : attachmentTimelines) {
        if (tl.keys.empty()) continue;
        // A time before the first key gives -1, raised to 0 so the first name already shows.
        const int i = std::max(0, KeyBefore(tl.keys, time));
        skeleton.SetAttachment(tl.slot, tl.keys[i].name);
    }
    for (const ColorTimeline& tl : colorTimelines) {
        if (tl.keys.empty()) continue;
        const int i = KeyBefore(tl.keys, time);
        Color c;
        if (i < 0) {
            c = tl.keys.front().color;
        } else if (i >= static_cast<int>(tl.keys.size()) - 1) {
            c = tl.keys.back().color;
        } else {
            c = Color::Lerp(tl.keys[i].color, tl.keys[i + 1].color, Fraction(tl.keys, i, time));
        }
        skeleton.slots()[tl.slot].color = c;
    }
}

// Bones are left out because AnimationState resets all of them on every Apply and needs this
// answer for slots alone.
bool Animation::KeysSlot(int slot) const {
    for (const auto& tl : attachmentTimelines) {
        if (tl.slot == slot) return true;
    }
    for (const auto& tl : colorTimelines) {
        if (tl.slot == slot) return true;
    }
    return false;
}

}  // namespace ph
