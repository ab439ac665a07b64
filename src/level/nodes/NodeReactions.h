#pragma once

namespace ph {

class NodeBallController;
struct Contact;

// What a node's element does when its collider hits another body: fire and
// hot coal meeting water or black coal turn into black coal (the water they
// touch is destroyed, the coal stays); water meeting fire, hot coal or black
// coal is lost. Both parties of a collision run their own rule. One per node:
// it remembers that a water drop has already been spent.
class NodeReactions {
  public:
    // The rule of `node`'s holder tag against the body `contact` reports.
    void OnCollision(NodeBallController& node, const Contact& contact);

  private:
    // The burning node's holder becomes a black coal and the node is lost;
    // `destroyTarget` also destroys the body it touched.
    void SpawnBlackCoal(NodeBallController& node, const Contact& collision, bool destroyTarget);

    bool waterSpent_ = false;  // this water drop has been lost to fire or coal
};

}  // namespace ph
