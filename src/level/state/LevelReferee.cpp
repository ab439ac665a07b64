/*
 * Judges a level without state of its own: the win test measures what is left against what
 * registered in play, the lose test measures losses against the authored totals, and ShowWin
 * passes a win to the current screen.
 */
#include "level/state/LevelReferee.h"

#include "level/characters/TargetVisual.h"
#include "level/screen/LevelScreen.h"
#include "level/state/LevelController.h"
#include "platform/tween/Tweens.h"

namespace ph {
namespace {

constexpr float kPopupDelay = 1.0f;  // from a win decision to the win screen

}  // namespace

bool LevelReferee::HasWon(const LevelController& level) {
    int nodeSlack = level.nodeInitTotal - level.nodeTotalWin;
    // With 10 registered and 8 needed, up to 2 may be left. With 5 registered and 8 needed, -3
    // becomes 0, so all 5 must arrive.
    if (nodeSlack < 0) nodeSlack = 0;
    int targetSlack = level.targetInitTotal - level.targetTotalWin;
    if (targetSlack < 0) targetSlack = 0;
    return level.nodeTotal <= nodeSlack && level.targetTotal <= targetSlack;
}

bool LevelReferee::HasLost(const LevelController& level) {
    // With 10 authored and 8 needed, the third loss decides.
    return level.targetLostTotal > level.targetTotalMax - level.targetTotalWin ||
           level.nodeLostTotal > level.nodeTotalMax - level.nodeTotalWin;
}

bool LevelReferee::CharacterShowsLoss(const LevelScreen* screen) {
    if (!screen) return false;
    for (const TargetVisual* visual : screen->targetVisuals) {
        if (!visual) continue;
        if (visual->currentState == EnumTargetVisualState::lose ||
            visual->currentState == EnumTargetVisualState::bomb) {
            return true;
        }
    }
    return false;
}

void LevelReferee::ShowWin(LevelController& level) {
    Tweens::DelayedCall(&level, kPopupDelay, [] {
        // Looked up again when the timer fires, as the screen may be gone by then.
        if (LevelScreen* ui = LevelScreen::Current()) ui->OnWin();
    });
    if (LevelScreen* ui = LevelScreen::Current()) ui->PlayCharacterAnimationWin();
}

}  // namespace ph
