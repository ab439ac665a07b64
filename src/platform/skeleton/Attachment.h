#pragma once

#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"

namespace ph {

class Sprite;

// A picture hung on a slot's bone: a sprite placed by an offset, turn and
// scale in the bone's space. The sprite's pivot sits at that offset; its size
// is its world size (native size / pixels per unit), in skeleton units.
struct Attachment {
    std::string name;
    std::shared_ptr<Sprite> sprite;
    float x = 0, y = 0;
    float rotation = 0;  // degrees
    float scaleX = 1, scaleY = 1;
    Color color = Color::White();
};

}  // namespace ph
