/*
 * Spells out the character part of UserData's selected-item keys; changing a returned string would
 * leave items stored under the old key unread.
 */
#include "foundation/progress/EnumCharacterSkinType.h"

namespace ph {

std::string EnumName(EnumCharacterSkinType type) {
    switch (type) {
        case EnumCharacterSkinType::none:
            return "none";
        case EnumCharacterSkinType::mother:
            return "mother";
        case EnumCharacterSkinType::daugther:
            return "daugther";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace ph
