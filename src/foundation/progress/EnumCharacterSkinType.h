#pragma once

#include <string>

namespace ph {

// The enumerator names are part of stored keys: spelled exactly so.
enum class EnumCharacterSkinType { none = 0, mother = 1, daugther = 2 };

// "none", "mother" or "daugther"; a value outside the enumeration gives its number.
std::string EnumName(EnumCharacterSkinType type);

}  // namespace ph
