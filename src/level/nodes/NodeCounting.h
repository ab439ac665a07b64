#pragma once

namespace ph {

class LevelController;
class NodeBallController;

// How a node takes part in its level's count: it registers once, as a target
// (the room piece) or as an ordinary node; it lowers the level's count when
// it arrives and reports its loss, a target node always, an ordinary node only
// when it is a counting node (its holder carries the level's node tag, or the
// level has none). A non-counting node changes no counter.
class NodeCounting {
  public:
    NodeCounting() = delete;

    // A target node, or an ordinary node on a counting holder of `level`.
    static bool Counts(const NodeBallController& node, const LevelController& level);
    // Adds the node to the level's registered nodes of its kind.
    static void Register(const NodeBallController& node, LevelController& level);
    // The node arrived: a target or counting node lowers the level's count.
    static void Arrive(const NodeBallController& node, LevelController& level);
    // The node was lost: a target or counting node is reported to the level.
    static void Lose(const NodeBallController& node, LevelController& level);
};

}  // namespace ph
