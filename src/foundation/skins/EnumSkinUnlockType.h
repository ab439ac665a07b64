#pragma once

namespace ph {

// How a skin item is obtained.
enum class EnumSkinUnlockType { shop = 0, level = 1, daily = 2, giftbox = 3, pumpkin = 4 };

}  // namespace ph
