/*
 * Turns what happens to a node into calls on the level's counters, keeping no state of its own.
 * Targets are told apart by isTarget alone; an ordinary node's arrival or loss depends on its
 * holder, asked for at that moment.
 */
#include "level/nodes/NodeCounting.h"

#include "level/nodes/NodeBallController.h"
#include "level/state/LevelController.h"

namespace ph {

bool NodeCounting::Counts(const NodeBallController& node, const LevelController& level) {
    return node.isTarget || level.IsCountingHolder(node.holder());
}

void NodeCounting::Register(const NodeBallController& node, LevelController& level) {
    if (node.isTarget) {
        level.IncreaseTargetCount();
    } else {
        level.IncreaseNodeCount();
    }
}

void NodeCounting::Arrive(const NodeBallController& node, LevelController& level) {
    if (node.isTarget) {
        level.ReduceTargetCount();
    } else if (level.IsCountingHolder(node.holder())) {
        level.ReduceNodeCount();
    }
}

void NodeCounting::Lose(const NodeBallController& node, LevelController& level) {
    // The flag tells the level which kind was lost.
    if (Counts(node, level)) level.LoseNode(node.isTarget);
}

}  // namespace ph
