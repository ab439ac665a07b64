/*
 * Maps item types to their names; the switch has no default, so a value such as 4 falls through
 * and gives "4".
 */
#include "foundation/progress/EnumSkinItemType.h"

namespace ph {

std::string EnumName(EnumSkinItemType type) {
    switch (type) {
        case EnumSkinItemType::hat:
            return "hat";
        case EnumSkinItemType::shirt:
            return "shirt";
        case EnumSkinItemType::shoe:
            return "shoe";
        case EnumSkinItemType::pin:
            return "pin";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace ph
