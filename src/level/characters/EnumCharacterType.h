#pragma once

namespace ph {

// Which character a TargetVisual draws. Only the mother and the daughter take
// part in the level-wide win and lose switches; the thief never does.
enum class EnumCharacterType { none = 0, mother = 1, daughter = 2, thief = 3 };

}  // namespace ph
