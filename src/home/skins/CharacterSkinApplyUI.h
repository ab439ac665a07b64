#pragma once

#include "level/characters/CharacterSkinApply.h"

namespace ph {

// Dresses a character drawn in the interface (the home screen's family, the
// previews of the skin and event popups): the same worn items as
// CharacterSkinApply, on the interface skeletons of its first two children
// (legs, body) and the interface image of the hat slot's first child.
class CharacterSkinApplyUI : public CharacterSkinApply {
  public:
    void UpdateSkinVisual() override;
};

}  // namespace ph
