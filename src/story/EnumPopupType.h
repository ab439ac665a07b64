#pragma once

namespace ph {

// Which feature a feature-unlock popup introduces.
enum class EnumPopupType { room = 0, skin = 1 };

}  // namespace ph
