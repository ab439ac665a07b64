#pragma once

#include <array>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Layers.h"

namespace ph {

// Which layers' colliders touch which. Every pair touches unless the project
// settings list it under "collisionMatrix": {"ignore": [["A", "B"], ...]},
// where a name is a layer of the project settings and "*" stands for every
// layer. The matrix is symmetric.
class CollisionMatrix {
  public:
    CollisionMatrix();
    // From the project settings; entries naming unknown layers are reported
    // in the log and skipped.
    static CollisionMatrix FromProjectSettings();
    static CollisionMatrix FromJson(const nlohmann::json& settings);

    bool Collides(int layerA, int layerB) const;
    void Set(int layerA, int layerB, bool collide);
    // The layers that `layer` touches.
    LayerMask MaskFor(int layer) const;

  private:
    std::array<LayerMask, 32> rows_;
};

}  // namespace ph
