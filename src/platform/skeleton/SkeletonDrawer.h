#pragma once

#include "platform/core/Color.h"
#include "platform/render/Affine.h"
#include "platform/render/Mesh.h"

namespace ph {

class Painter;
class Skeleton;

// Draws a posed skeleton: for each slot in draw order that shows an
// attachment, one textured quad placed by the slot's bone and the
// attachment's own offset, tinted by `tint` x the skeleton's colour x the
// slot's colour x the attachment's colour. `placement` puts skeleton units
// where they go in the painter's space (the world, or a canvas). Shared by
// the world and UI skeleton components.
class SkeletonDrawer {
  public:
    // Returns how many attachments were drawn. `scratch` is reused between calls.
    static int Draw(Painter& painter, const Skeleton& skeleton, const Affine& placement, Color tint,
                    Mesh& scratch);
};

}  // namespace ph
