#pragma once

#include <memory>

#include "platform/scene/Component.h"

namespace ph {

class Pool;

// Marks an object made by a Pool so that it can be given back to it.
class PoolIdentify : public Component {
  public:
    std::weak_ptr<Pool> pool;
};

}  // namespace ph
