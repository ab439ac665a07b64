#pragma once

#include "platform/core/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class NodeBallController;
class SceneObject;
class TargetVisual;

// How a counted arrival is seen reaching the family. A result gate counts a
// node the moment it crosses; the node's holder then goes on falling, and its
// body stays in the physics world just as it was (it still holds up what
// lands on it, a bomb can still take it, a character it rolls into still
// takes it in). Only its look is handed over: once the node has landed below
// the point where it arrived (on a floor, on a piece that has already gone
// in, or at rest anywhere), a copy of its picture hops and shrinks into the
// nearest mother or daughter, who gulps it, and the node itself is no longer
// drawn.
//
// Pieces a character's bomb checker, a container or a win point takes in are
// theirs: they leave the level before they land, so they never hop.
class ArrivalGlide : public Component {
  public:
    // Starts watching a node whose arrival has just been counted. Nodes
    // without a dynamic body (frozen, carried) are left as they are.
    static void Watch(NodeBallController& node);

    // The picture has left for a character (the node is no longer drawn).
    bool presented() const { return presented_; }
    // The character the picture went to (null before, or once it is gone).
    TargetVisual* character() const { return character_.get(); }
    // The flying copy of the node's picture while it flies; null before and after.
    SceneObject* picture() const { return picture_.get(); }

    void OnEnable() override;
    void OnUpdate() override;
    void OnCollisionEnter(const Contact& contact) override;

  private:
    bool Below() const;
    void Present();
    // The copy of the node's drawn pictures, placed where they are.
    SceneObject* CopyPicture();
    void Fly(SceneObject* picture, TargetVisual& to);

    float arrivedY_ = 0.0f;
    int stillFrames_ = 0;
    bool presented_ = false;
    Handle<TargetVisual> character_;
    Handle<SceneObject> picture_;
};

}  // namespace ph
