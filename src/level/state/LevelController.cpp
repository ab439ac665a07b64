/*
 * Turns the reports of the level's pieces into one result. Arrivals and losses change the counters
 * and schedule CheckWin or CheckLose by name; when LevelReferee confirms, OnWinResult or
 * OnLoseResult tells the current LevelScreen and runs the wired actions once. The screen is looked
 * up at each use, and a step that needs it is skipped when there is none. In a room-target level
 * arrivals schedule no win test, so there the win has to be called for by other code.
 */
#include "level/state/LevelController.h"

#include <string>

#include "foundation/progress/UserData.h"
#include "foundation/scene_flow/FadeController.h"
#include "foundation/sound/SoundIndex.h"
#include "level/characters/TargetObject.h"
#include "level/characters/TargetVisual.h"
#include "level/nodes/NodeBallController.h"
#include "level/pins/PinController.h"
#include "level/screen/LevelScreen.h"
#include "level/state/LevelReferee.h"
#include "level/state/LevelRoomView.h"
#include "level/state/LevelStartRecord.h"
#include "level/state/PinUnderFinger.h"
#include "level/state/SoundThrottle.h"
#include "platform/app/Time.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace ph {

PH_REGISTER_COMPONENT(LevelController) {
    type.Field("autoShowPopupWin", &LevelController::autoShowPopupWin);
    type.Field("autoShowPopupLose", &LevelController::autoShowPopupLose);
    type.Field("isStoryLevel", &LevelController::isStoryLevel);
    type.Field("hasRoomTargetCollect", &LevelController::hasRoomTargetCollect);
    type.Field("actionWin", &LevelController::actionWin);
    type.Field("actionLose", &LevelController::actionLose);
    type.Field("cameraZoomTarget", &LevelController::cameraZoomTarget);
    type.Field("tagNameNodeTarget", &LevelController::tagNameNodeTarget);
    type.Field("hintOrders", &LevelController::hintOrders);
    type.Field("nodeTotalMax", &LevelController::nodeTotalMax);
    type.Field("nodeTotalWin", &LevelController::nodeTotalWin);
    type.Field("targetTotalMax", &LevelController::targetTotalMax);
    type.Field("targetTotalWin", &LevelController::targetTotalWin);
    type.Operation("IncreaseNodeCount", &LevelController::IncreaseNodeCount);
    type.Operation("IncreaseTargetCount", &LevelController::IncreaseTargetCount);
    type.Operation("ReduceNodeCount", &LevelController::ReduceNodeCount);
    type.Operation("ReduceTargetCount", &LevelController::ReduceTargetCount);
    type.Operation("LoseNode", &LevelController::LoseNode);
    // CheckWin and CheckLose are also the strings given to ScheduleCall below; a rename must
    // change both places.
    type.Operation("CheckWin", &LevelController::CheckWin);
    type.Operation("CheckLose", &LevelController::CheckLose);
    type.Operation("OnWinResult", &LevelController::OnWinResult);
    type.Operation("OnLoseResult", &LevelController::OnLoseResult);
    type.Operation("CheckResultState", &LevelController::CheckResultState);
    type.Operation("ForceShowPopupWin", &LevelController::ForceShowPopupWin);
    type.Operation("ForceShowPopupLose", &LevelController::ForceShowPopupLose);
    type.Operation("PlaySoundCoin", &LevelController::PlaySoundCoin);
    type.Operation("PlaySoundItem", &LevelController::PlaySoundItem);
    type.Operation("PlaySoundFireWater", &LevelController::PlaySoundFireWater);
    type.Operation("LoadCountNodeTarget", &LevelController::LoadCountNodeTarget);
}

namespace {

constexpr float kResultTestDelay = 1.0f;  // after the last arrival or loss of a burst

LevelScreen* Ui() {
    return LevelScreen::Current();
}

}  // namespace

// --- lifecycle ---

void LevelController::OnCreate() {
    instance.Register(this);
    GenerateRoomDecor();
    layerMaskPin = Layers::Mask({"Pin"});
    startLevelTime = Time::time();
}

void LevelController::OnEnable() {
    // The object can be enabled again after being switched off; the flag keeps the music and the
    // start record from running twice.
    if (started_) return;
    started_ = true;
    StartLevel();
}

void LevelController::StartLevel() {
    const int level = UserData::level();
    if (isStoryLevel) {
        // The level UI is hidden before it starts, so it never uncovers the
        // screen as it does for other levels: the story level does it here.
        if (FadeController* fade = FadeController::Instance) fade->FadeOut();
        if (LevelScreen* ui = Ui()) ui->object()->SetActive(false);
    } else {
        LevelStartRecord::PlayMusicFor(level);
    }
    // Logged for both kinds of level; a story level only goes without the music above.
    LevelStartRecord::LogStart(isStoryLevel, level, UserData::currentCutSceneIndex());
}

void LevelController::OnUpdate() {
    PinUnderFinger::Pull(layerMaskPin);
}

void LevelController::OnAppQuit() {
    LevelStartRecord::LogAbandoned(UserData::level());
}

// --- counters ---

void LevelController::IncreaseNodeCount() {
    ++nodeTotal;
    // Arrivals lower nodeTotal but not this one, so the difference is the number arrived: 10
    // registered and 7 left means 3 arrived.
    ++nodeInitTotal;
}

void LevelController::IncreaseTargetCount() {
    ++targetTotal;
    ++targetInitTotal;
}

// The holder is not tested here, so the caller must first make sure, with IsCountingHolder, that
// the node counts.
void LevelController::ReduceNodeCount() {
    --nodeTotal;
    if (!hasRoomTargetCollect) ScheduleCall("CheckWin", kResultTestDelay);
}

void LevelController::ReduceTargetCount() {
    --targetTotal;
    if (!hasRoomTargetCollect) ScheduleCall("CheckWin", kResultTestDelay);
}

void LevelController::LoseNode(bool isTarget) {
    // Tested before the counters, so a loss during a popup is dropped for good, not kept for
    // later.
    if (LevelScreen* ui = Ui(); ui && ui->IsPopupActive()) return;
    if (isTarget) {
        // Only the lost counters change. A lost piece stays in nodeTotal or targetTotal and so
        // still counts as not arrived in the win test.
        ++targetLostTotal;
    } else {
        ++nodeLostTotal;
    }
    // Scheduled in room-target levels too, unlike the win test.
    ScheduleCall("CheckLose", kResultTestDelay);
}

bool LevelController::IsCountingHolder(const SceneObject* holder) const {
    // Tested before the holder, so with no tag set even a null holder counts; with a tag set, null
    // does not.
    if (tagNameNodeTarget.empty()) return true;
    return holder && holder->CompareTag(tagNameNodeTarget);
}

// --- tests and decisions ---

void LevelController::CheckWin() {
    if (LevelReferee::HasWon(*this)) OnWinResult();
}

void LevelController::CheckLose() {
    if (LevelReferee::HasLost(*this)) OnLoseResult();
}

void LevelController::OnWinResult() {
    if (autoShowPopupWin) LevelReferee::ShowWin(*this);
    // The guard stands after the popup step: a repeated decision calls ShowWin again, but the
    // actions and the level increase run once.
    if (isExecutedActionWin) return;
    if (actionWin.ListenerCount() > 0 || !actionWin.targets.empty()) actionWin.Invoke();
    // Set even when nothing is wired, so a listener added after the first win is not run by a
    // later one.
    isExecutedActionWin = true;
    // Comes after the actions, so they run before the level data is increased.
    if (LevelScreen* ui = Ui()) ui->IncreaseLevelData();
}

void LevelController::OnLoseResult() {
    if (autoShowPopupLose) {
        // The screen is told at once, without the delay that ShowWin puts before the win screen.
        if (LevelScreen* ui = Ui()) ui->OnLose();
    }
    if (isExecutedActionLose) return;
    if (actionLose.ListenerCount() > 0 || !actionLose.targets.empty()) actionLose.Invoke();
    isExecutedActionLose = true;
}

void LevelController::NotePull(PinController* pin) {
    // LevelHint::Next compares this list with the start of each hint order, so pins must be noted
    // in pull order. After A and B, the order "A B C" gives C as the next hint.
    pulledPins.emplace_back(pin);
}

// Goes by looks alone: counters are not read, and neither the wired actions nor IncreaseLevelData
// run from here. One losing character outweighs all others, and without a screen the answer is a
// win.
void LevelController::CheckResultState() {
    if (LevelReferee::CharacterShowsLoss(Ui())) {
        ForceShowPopupLose();
        return;
    }
    LevelReferee::ShowWin(*this);
}

// Opens the win screen directly, with no delay, no character animation and no change to the
// once-only flags.
void LevelController::ForceShowPopupWin() {
    if (LevelScreen* ui = Ui()) ui->OnWin();
}

void LevelController::ForceShowPopupLose() {
    if (LevelScreen* ui = Ui()) ui->OnLose();
}

int LevelController::GetPlayTime() const {
    // The cast drops the fraction, so 59.9 s gives 59.
    return static_cast<int>(Time::time() - startLevelTime);
}

SceneObject* LevelController::GetCameraZoomTarget() const {
    if (SceneObject* target = cameraZoomTarget.get()) return target;
    if (LevelScreen* ui = Ui()) {
        for (TargetVisual* visual : ui->targetVisuals) {
            // Entries may be null; the first one that isn't decides.
            if (visual) return visual->object();
        }
    }
    Log::Error("LevelController: the level has neither a camera zoom target nor a character");
    return nullptr;
}

// --- shared sounds ---

void LevelController::PlaySoundCoin(bool isMute) {
    // Coins and items keep separate next-play times, so a shower of one does not silence the
    // other.
    SoundThrottle::PlayShower(SoundEffect::coin, isMute, nextPlaySoundCoin);
}

void LevelController::PlaySoundItem(bool isMute) {
    SoundThrottle::PlayShower(SoundEffect::item, isMute, nextPlaySoundItem);
}

void LevelController::PlaySoundFireWater() {
    SoundThrottle::PlayLockedOut(SoundEffect::fireMeetsWater, isPlayingSoundFireWater, *this);
}

// --- room view ---

void LevelController::GenerateRoomDecor() {
    if (!hasRoomTargetCollect) return;
    RoomView* controller = LevelRoomView::Build();
    if (!controller) return;
    // This runs once, from OnCreate, so the screen must already be registered by then to receive
    // the room view.
    if (LevelScreen* ui = Ui()) ui->roomController = controller;
}

// --- authoring ---

void LevelController::LoadCountNodeTarget() {
    // Zeroed first, so running this again counts afresh instead of adding to the old totals.
    nodeTotalMax = 0;
    targetTotalMax = 0;
    for (NodeBallController* node : object()->GetComponentsInChildren<NodeBallController>()) {
        if (!node->enabled()) continue;
        // Tested before the holder, so a target node counts wherever it sits. targetTotalWin is
        // not filled here and keeps its authored value.
        if (node->isTarget) {
            ++targetTotalMax;
        } else if (IsCountingHolder(node->holder())) {
            ++nodeTotalMax;
        }
    }
    // 80 %, truncated (8 of 10, 7 of 9, 0 of 1), in whole numbers so no
    // rounding of 0.8 can push a value below its integer.
    nodeTotalWin = nodeTotalMax * 4 / 5;
    if (TargetObject* container = object()->GetComponentInChildren<TargetObject>(true)) {
        container->targetCompleteCondition = nodeTotalWin;
        container->targetTagName = tagNameNodeTarget;
    }
}

}  // namespace ph
