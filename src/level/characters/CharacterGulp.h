#pragma once

#include <vector>

#include "platform/core/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/tween/Tween.h"

namespace ph {

class SceneObject;
class TargetVisual;

// A character's answer to a piece it has just taken in: its drawing squashes
// wide and springs back, from the feet, over a third of a second. Only the
// objects of the character's skeletons are scaled (never the character's own
// object, whose bomb checker is a physics trigger), and a gulp that comes
// while the last one still plays starts again from the resting size. Added to
// the character the first time it gulps.
class CharacterGulp : public Component {
  public:
    // Plays the gulp on `character`, adding the component when it has none.
    static void Play(TargetVisual& character);
    void Play();

    void OnCreate() override;

  private:
    struct Drawing {
        Handle<SceneObject> object;
        Vec3 restScale;
    };
    std::vector<Drawing> drawings_;
    std::vector<Tween> punches_;
};

}  // namespace ph
