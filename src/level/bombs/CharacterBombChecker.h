#pragma once

#include <string>
#include <vector>

#include "level/bombs/AnimationWithTag.h"
#include "platform/scene/Component.h"

namespace ph {

class TargetVisual;

// A trigger child of a character that takes in what reaches it. The first
// bomb (holder tagged "Bomb") puts the character in its bomb state and, for
// the mother or the daughter, loses the level 1 s later; the first holder
// whose tag has an entry in `tagAnimations` plays that entry's animation.
// The checker reacts once; afterwards it only swallows items. Every holder
// but a "Weapon" disappears into the character.
class CharacterBombChecker : public Component {
  public:
    std::vector<AnimationWithTag> tagAnimations;
    // The character has already reacted.
    bool isBombed = false;

    // Plays the first entry for `tag` on the character and marks the checker
    // reacted; without an entry nothing happens.
    void CheckTagAnimation(const std::string& tag);

    void OnTriggerEnter(const Contact& contact) override;

  private:
    TargetVisual* Character() const;
};

}  // namespace ph
