#pragma once

#include <string>

namespace ph {

// A bone of a skeleton as authored: its parent (-1 for the root) and its
// setup pose relative to the parent, in skeleton units (world units for a
// skeleton in the world, scaled to design pixels in the UI).
struct BoneData {
    std::string name;
    int parent = -1;
    float x = 0, y = 0;
    float rotation = 0;  // degrees, counter-clockwise
    float scaleX = 1, scaleY = 1;
    float length = 0;  // for tools and debug drawing only
};

}  // namespace ph
