#pragma once

#include <memory>

#include "platform/scene/Handle.h"

namespace ph {

class SceneObject;
class Component;

// What a tween animates, as far as the tween facility cares: an identity used
// to kill or query the tweens of that thing, and (for scene objects and
// components) its life, so a tween whose target has been destroyed ends
// silently instead of touching freed memory.
//
// Scene objects and components convert implicitly; any other object is named
// with TweenTarget::Plain(pointer) and is taken to outlive its tweens. Two
// targets are the same when they name the same object; a destroyed object and
// a new one that happens to reuse its address are different targets.
class TweenTarget {
  public:
    TweenTarget() = default;
    TweenTarget(const SceneObject* object);   // NOLINT: implicit on purpose
    TweenTarget(const Component* component);  // NOLINT: implicit on purpose
    static TweenTarget Plain(const void* object);

    const void* id() const { return id_; }
    bool empty() const { return id_ == nullptr; }
    // False once a scene object or component target has been destroyed, or
    // asked to be (its destruction waits for the end of the frame, its tweens
    // do not). Plain and empty targets are always alive.
    bool alive() const;
    bool operator==(const TweenTarget& other) const {
        return id_ == other.id_ && life_ == other.life_;
    }

  private:
    const void* id_ = nullptr;
    std::shared_ptr<LifeToken> life_;
    // Read only while `life_` says the target still exists.
    const SceneObject* object_ = nullptr;
    const Component* component_ = nullptr;
};

}  // namespace ph
