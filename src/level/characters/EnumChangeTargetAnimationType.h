#pragma once

namespace ph {

// How a collecting container swaps its normal picture for its completed one.
enum class EnumChangeTargetAnimationType { none = 0, fade = 1, scale = 2 };

}  // namespace ph
