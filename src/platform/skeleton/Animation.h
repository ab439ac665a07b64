#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Color.h"
#include "platform/skeleton/Curve.h"

namespace ph {

class Skeleton;

// A named animation of a skeleton: keyed changes of bones (turn, move,
// scale, relative to the setup pose) and of slots (which attachment shows,
// and the slot's colour). Between two keys a value follows the first key's
// curve; before the first key it holds the first key's value, after the last
// the last one's.
class Animation {
  public:
    enum class BoneProperty { Rotate, Translate, Scale };

    // value.x alone for a turn (degrees added to the setup turn); x and y for
    // a move (added to the setup position) and for a scale (multiplying the
    // setup scale).
    struct BoneKey {
        float time = 0;
        float x = 0, y = 0;
        Curve curve;
    };
    struct BoneTimeline {
        int bone = 0;
        BoneProperty property = BoneProperty::Rotate;
        std::vector<BoneKey> keys;  // in time order
    };
    // An attachment change holds until the next key. An empty name shows nothing.
    struct AttachmentKey {
        float time = 0;
        std::string name;
    };
    struct AttachmentTimeline {
        int slot = 0;
        std::vector<AttachmentKey> keys;
    };
    struct ColorKey {
        float time = 0;
        Color color;
        Curve curve;
    };
    struct ColorTimeline {
        int slot = 0;
        std::vector<ColorKey> keys;
    };

    Animation(std::string name, float duration) : name_(std::move(name)), duration_(duration) {}

    const std::string& name() const { return name_; }
    // Seconds; one loop of a looping animation.
    float duration() const { return duration_; }

    std::vector<BoneTimeline> boneTimelines;
    std::vector<AttachmentTimeline> attachmentTimelines;
    std::vector<ColorTimeline> colorTimelines;

    // Poses `skeleton` at `time` seconds into the animation (0..duration; the
    // caller wraps looping time). Only what the animation keys is touched.
    void Apply(Skeleton& skeleton, float time) const;
    // Whether the animation keys this slot's attachment or colour.
    bool KeysSlot(int slot) const;

  private:
    std::string name_;
    float duration_ = 0;
};

}  // namespace ph
