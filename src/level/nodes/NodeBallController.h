#pragma once

#include <memory>

#include "level/nodes/NodeReactions.h"
#include "platform/reflection/CallbackList.h"
#include "platform/scene/Component.h"

namespace ph {

struct ElementTarget;
struct RoomDecorData;
class SceneObject;
class TargetConfigSO;

// A node: a ball, coin, item, liquid drop or room piece that falls in a level
// and matters to its result. It sits on a child of its holder; the holder has
// the physics body and the element tag ("Fire", "Water", "HotCoal",
// "BlackCoal", ...), the node object the collider and the sprite.
//
// When first enabled a node registers with the level (a target node, the
// room piece, as a target; any other as an ordinary node) and gets a small
// random nudge. Result gates report its arrival (OnEnd); reactions, bombs
// and the catch triggers under the level report its loss (CheckLose). Fire
// and hot coal that meet water or black coal turn to black coal; water that
// meets them is lost.
//
// The node keeps its own life here (registration, the nudge, falling out, the
// room piece's dressing and flight) and hands three jobs to helpers:
// NodeCounting (how it moves the level's counters), NodeReactions (the
// element rules) and RoomPiecePopup (the glow and the room-target popup).
class NodeBallController : public Component {
  public:
    bool isTarget = false;         // the level's room piece
    CallbackList actionDestroyed;  // run every time the node is lost

    // Run time.
    bool isChecked = false;  // arrived
    // The room piece this node shows (an entry of targetConfig), when dressed.
    const ElementTarget* elementTarget = nullptr;
    std::shared_ptr<RoomDecorData> roomDecorData;
    std::shared_ptr<TargetConfigSO> targetConfig;
    int targetIndex = 0;
    bool isDestroyed = false;  // turned into black coal
    // The room piece has been caught and is flying into the room: the level
    // can only end in its room-target popup now (unless it is lost meanwhile).
    bool isFlying = false;

    // Arrival, at most once: lowers the level's count when this is a
    // counting or a target node.
    void OnEnd();
    // Loss: runs actionDestroyed and reports a counting or target node's
    // loss to the level. No guard of its own.
    void CheckLose();
    // The room piece caught by a win point: flies to the room view, unlocks
    // the piece and opens the room-target popup.
    void FlyTarget();

    // The holder: the parent object with the body and the element tag.
    SceneObject* holder() const;
    void OnEnable() override;
    void OnTriggerEnter(const Contact& contact) override;
    void OnCollisionEnter(const Contact& contact) override;

    // Steps of the room piece's flight (delayed calls and tween completions).
    void UnlockRoomTarget();
    void ShowTargetPercent();

  private:
    void Register();
    void DressAsRoomPiece();
    // The end of the room piece's flight: the piece is added to the room.
    void LandInRoom();
    void Nudge();

    NodeReactions reactions_;
    bool registered_ = false;
    float initScale_ = 1.0f;
    int elementIndex_ = 0;
};

}  // namespace ph
