/*
 * Links a caught room piece to the level screen's popups and to the saved room record. Open shows
 * the percent before the piece and then saves it, ShowRaisedPercent runs the percent with it, and
 * TakeBonusPiece adds one more. With 1 of 4 pieces stored, the popup opens on 25, rises to 50 and
 * ends on 75. The node supplies the record and the catalogue, so it has to outlive the popup for
 * the bonus to count.
 */
#include "level/nodes/RoomPiecePopup.h"

#include <memory>

#include "foundation/room_data/RoomDecorData.h"
#include "foundation/room_data/TargetConfigSO.h"
#include "level/nodes/NodeBallController.h"
#include "level/nodes/RoomPieceRecord.h"
#include "level/screen/LevelScreen.h"
#include "platform/log/Log.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "ui_anim/AnimationPopup.h"

namespace ph {
namespace {

int Percent(const NodeBallController& node, int elementIndex) {
    return RoomPieceRecord::Percent(node.roomDecorData.get(), node.targetConfig.get(),
                                    elementIndex);
}

AnimationPopup* Glow() {
    LevelScreen* ui = LevelScreen::Current();
    return ui ? ui->popupGlow.get() : nullptr;
}

}  // namespace

void RoomPiecePopup::HandPicture(const AssetRef<Sprite>& picture) {
    if (LevelScreen* ui = LevelScreen::Current()) ui->SetRoomTargetPiece(picture);
}

void RoomPiecePopup::ShowGlow() {
    if (AnimationPopup* glow = Glow()) glow->object()->SetActive(true);
}

void RoomPiecePopup::HideGlow() {
    if (AnimationPopup* glow = Glow()) glow->OnHide();
}

void RoomPiecePopup::Open(NodeBallController& node, int elementIndex) {
    LevelScreen* ui = LevelScreen::Current();
    // A bombed level leaves before anything is saved or won.
    if (!ui || ui->CheckHasBombed()) return;
    const bool hasPopup = ui->HasRoomTargetPopup();
    const TargetConfigSO* catalogue = node.targetConfig.get();
    const bool hasPiece = node.elementTarget && node.roomDecorData && catalogue &&
                          elementIndex >= 0 &&
                          elementIndex < static_cast<int>(catalogue->roomElementConfigs.size());
    if (!hasPiece || !hasPopup) {
        // No piece left to give (or no popup to show it): the level is simply won.
        if (!hasPopup) Log::Error("NodeBallController: the play scene has no room-target popup");
        ui->OnWin();
        return;
    }
    RoomDecorData& record = *node.roomDecorData;
    // Percent gives 0 for an element the record has no count for. Adding the count first lets an
    // element without an unlock condition open on 100.
    RoomPieceRecord::MakeRoomFor(record, elementIndex);
    const RoomElementConfig& element =
        catalogue->roomElementConfigs[static_cast<size_t>(elementIndex)];
    // The second sprite in the element's list; with fewer than two the popup gets a null picture.
    std::shared_ptr<Sprite> picture =
        element.listSprites.size() > 1 ? element.listSprites[1].shared() : nullptr;
    // The reward may come after the node is gone, so the callback holds a handle and does nothing
    // when it is empty.
    Handle<NodeBallController> self(&node);
    ui->ShowRoomTarget(elementIndex, Percent(node, elementIndex), picture, [self, elementIndex] {
        if (NodeBallController* piece = self.get()) TakeBonusPiece(*piece, elementIndex);
    });
    // Must follow ShowRoomTarget, or the popup would open on the raised percent and have nothing
    // left to run.
    RoomPieceRecord::AddPiece(record, elementIndex);
}

void RoomPiecePopup::ShowRaisedPercent(const NodeBallController& node, int elementIndex) {
    LevelScreen* ui = LevelScreen::Current();
    // Without an elementTarget, Open has already taken the win path, so there is no percent to
    // run.
    if (!ui || !ui->HasRoomTargetPopup() || !node.elementTarget) return;
    ui->RunRoomTargetPercent(Percent(node, elementIndex), false);
}

void RoomPiecePopup::TakeBonusPiece(NodeBallController& node, int elementIndex) {
    if (!node.roomDecorData || !node.elementTarget) return;
    // Saved before the screen is looked up, so the bonus is kept even when no screen is there to
    // show it.
    RoomPieceRecord::AddPiece(*node.roomDecorData, elementIndex);
    if (LevelScreen* ui = LevelScreen::Current()) {
        ui->RunRoomTargetPercent(Percent(node, elementIndex), true);
    }
}

}  // namespace ph
