#pragma once

#include <string>
#include <vector>

#include "foundation/scene_flow/SceneInstance.h"
#include "platform/core/Layers.h"
#include "platform/reflection/CallbackList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class PinController;

class SceneObject;

// The referee of one puzzle level, on the root of the level object. It counts
// the level's nodes as they register, arrive and are lost, decides the win
// (enough counting and target nodes arrived, 1 s after the last arrival) and
// the loss (more lost than the level can spare, 1 s after the last loss), and
// hands the result to the play scene's UIManager. It also reads the player's
// finger and pulls the pin under it, and owns the throttled sounds the pieces
// share, the level's music and its start and abandon analytics.
//
// The operations and fields stay here; the work behind them is done by
// helpers named after their job: LevelReferee (the win and lose rules),
// SoundThrottle, PinUnderFinger, LevelStartRecord (music and analytics) and
// LevelRoomView (the room drawn over a room-target level).
//
// A counting node is an ordinary node whose holder carries tagNameNodeTarget
// (every ordinary node when that is empty); target nodes (room pieces) always
// count. The four authored totals are level data (see LoadCountNodeTarget);
// the run-time counters start at 0 with every load of the level.
class LevelController : public Component {
  public:
    bool autoShowPopupWin = true;
    bool autoShowPopupLose = true;
    bool isStoryLevel = false;
    bool hasRoomTargetCollect = false;
    CallbackList actionWin;                // run once, on the first win decision
    CallbackList actionLose;               // run once, on the first loss decision
    Handle<SceneObject> cameraZoomTarget;  // optional

    // The current level: set when a level object is created, never cleared
    // (it reads as empty once that level is gone).
    static inline SceneInstance<LevelController> instance;

    std::string tagNameNodeTarget;
    // The checker's winning orders (pin names joined by spaces), written by
    // `pinhaven --write-hints`, never by hand: what the hint points along.
    std::vector<std::string> hintOrders;
    // Run time: the pins that moved, in the order they were pulled (a pin
    // that only shook is not among them).
    std::vector<Handle<PinController>> pulledPins;
    void NotePull(PinController* pin);
    int nodeTotalMax = 0;
    int nodeTotalWin = 0;
    int targetTotalMax = 0;
    int targetTotalWin = 0;

    // Run time.
    int nodeTotal = 0;        // ordinary nodes registered, less counting arrivals
    int nodeInitTotal = 0;    // ordinary nodes registered
    int targetTotal = 0;      // target nodes registered, less arrivals
    int targetInitTotal = 0;  // target nodes registered
    int nodeLostTotal = 0;    // counting ordinary nodes lost
    int targetLostTotal = 0;  // target nodes lost
    LayerMask layerMaskPin = 0;
    bool isPlayingSoundFireWater = false;
    bool isExecutedActionWin = false;
    bool isExecutedActionLose = false;
    float nextPlaySoundItem = 0.0f;
    float nextPlaySoundCoin = 0.0f;
    float startLevelTime = 0.0f;  // scaled engine time at creation

    // --- counters (called by the nodes) ---
    void IncreaseNodeCount();
    void IncreaseTargetCount();
    // A counting node arrived: lowers nodeTotal and re-arms the win test.
    void ReduceNodeCount();
    void ReduceTargetCount();
    // A counting or target node was lost: counts it and re-arms the lose
    // test. Ignored while a result popup is showing.
    void LoseNode(bool isTarget);

    // --- tests and decisions ---
    // The win test, run by its own named delayed call 1 s after the last arrival.
    void CheckWin();
    // The lose test, run by its own named delayed call 1 s after the last loss.
    void CheckLose();
    void OnWinResult();
    void OnLoseResult();
    // The result told by the characters' looks: lost when any registered
    // character shows lose or bomb, else won.
    void CheckResultState();
    void ForceShowPopupWin();
    void ForceShowPopupLose();

    int GetNodeCount() const { return nodeTotal; }
    // Whole seconds since the level object was created.
    int GetPlayTime() const;
    // cameraZoomTarget, else the first registered character's object.
    SceneObject* GetCameraZoomTarget() const;

    // --- shared sounds ---
    // The coin and item sounds at most once per 0.05 s each, with a haptic
    // tick (also when muted); the fire-meets-water hiss at most once per 3 s.
    void PlaySoundCoin(bool isMute);
    void PlaySoundItem(bool isMute);
    void PlaySoundFireWater();

    // --- authoring ---
    // Fills the authored totals from the level's own nodes: nodeTotalMax and
    // targetTotalMax are counted, nodeTotalWin is 80 % of nodeTotalMax
    // (truncated), and the first collecting container gets nodeTotalWin and
    // tagNameNodeTarget as its condition and tag. Never run during play.
    void LoadCountNodeTarget();

    // Whether `holder` makes an ordinary node on it a counting node.
    bool IsCountingHolder(const SceneObject* holder) const;

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnAppQuit() override;

  private:
    void GenerateRoomDecor();
    void StartLevel();

    bool started_ = false;
};

}  // namespace ph
