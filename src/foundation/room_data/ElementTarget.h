#pragma once

#include "platform/scene/Handle.h"

namespace ph {

class SceneObject;

// One room piece handed out by levels: the element it counts toward and the
// picture a level shows for it.
struct ElementTarget {
    int elementIndex = 0;
    int elementLevel = 0;                 // authored, not read by logic
    Handle<SceneObject> goPieceTemplate;  // the piece's picture, copied into the level
};

}  // namespace ph
