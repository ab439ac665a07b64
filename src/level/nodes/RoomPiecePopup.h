#pragma once

#include "platform/assets/AssetRef.h"

namespace ph {

class NodeBallController;
class Sprite;

// The popups a caught room piece drives. The glow shows behind the piece as
// it flies and hides as it reaches the room. The room-target popup gets the
// piece's picture at the catch; when the piece lands it opens on the piece's
// room element at the element's completion before the piece (the piece is
// then added and saved), runs the raised completion half a second later, and
// gives the bonus piece after its reward, which runs the completion once more
// and closes the popup (that ends the level with a win). A level that is
// already lost opens nothing and saves nothing.
class RoomPiecePopup {
  public:
    RoomPiecePopup() = delete;

    // The picture the room-target popup shows of the flying piece.
    static void HandPicture(const AssetRef<Sprite>& picture);
    static void ShowGlow();
    static void HideGlow();

    // The piece of element `elementIndex` has landed in the room.
    static void Open(NodeBallController& node, int elementIndex);
    // The completion with the piece just added.
    static void ShowRaisedPercent(const NodeBallController& node, int elementIndex);
    // One more piece of the element, its completion run, then the popup closed.
    static void TakeBonusPiece(NodeBallController& node, int elementIndex);
};

}  // namespace ph
