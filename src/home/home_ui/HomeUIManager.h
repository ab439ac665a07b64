#pragma once

#include "platform/scene/Component.h"

namespace ph {

// The home screen's controller. allowShowRate is set by every play scene
// that starts: the rating prompt is offered only after a level was opened.
class HomeUIManager : public Component {
  public:
    static inline bool allowShowRate = false;
};

}  // namespace ph
