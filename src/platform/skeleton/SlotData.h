#pragma once

#include <string>

#include "platform/core/Color.h"

namespace ph {

// A slot as authored: a place on a bone where one attachment at a time is
// drawn. The order of the slots in the skeleton is the draw order (first
// drawn first, so later slots cover earlier ones).
struct SlotData {
    std::string name;
    int bone = 0;
    Color color = Color::White();
    // The attachment shown in the setup pose; empty for none.
    std::string attachment;
};

}  // namespace ph
