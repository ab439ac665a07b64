#pragma once

namespace ph {

// What a target character is showing. Lose and bomb are final: once a
// character shows either, ordinary state requests leave it so.
enum class EnumTargetVisualState { none = 0, idle = 1, win = 2, lose = 3, bomb = 4, takeItem = 5 };

}  // namespace ph
