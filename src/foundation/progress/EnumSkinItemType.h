#pragma once

#include <string>

namespace ph {

// The enumerator names are part of stored keys: spelled exactly so.
enum class EnumSkinItemType { hat = 0, shirt = 1, shoe = 2, pin = 3 };

// "hat", "shirt", "shoe" or "pin"; a value outside the enumeration gives its number.
std::string EnumName(EnumSkinItemType type);

}  // namespace ph
