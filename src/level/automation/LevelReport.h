#pragma once

#include <nlohmann/json_fwd.hpp>

namespace ph {

// The "level" part of the automation driver's "state" answer, in the play
// scene: the current LevelController's counters and flags and the play
// screen's UIManager.isLose. Null in the play scene while no level object
// exists; absent in every other scene.
//
//   {"name": "level_001(Clone)", "nodeTotal": 3, "nodeInitTotal": 5, ...,
//    "isExecutedActionWin": false, "isExecutedActionLose": false, "isLose": false}
class LevelReport {
  public:
    static nlohmann::json Current();
};

}  // namespace ph
