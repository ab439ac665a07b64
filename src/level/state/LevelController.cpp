#include "level/state/LevelController.h"

#include <string>

#include "foundation/camera/CameraMainRef.h"
#include "foundation/progress/UserData.h"
#include "foundation/scene_flow/FadeController.h"
#include "foundation/sound/SoundIndex.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/sound/Vibration.h"
#include "level/characters/TargetObject.h"
#include "level/characters/TargetVisual.h"
#include "level/nodes/NodeBallController.h"
#include "level/pins/PinController.h"
#include "level/screen/LevelScreen.h"
#include "level/state/LevelStartRecord.h"
#include "level/state/PinUnderFinger.h"
#include "platform/app/Time.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"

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
    type.Field("nodeTotalMax", &LevelController::nodeTotalMax);
    type.Field("nodeTotalWin", &LevelController::nodeTotalWin);
    type.Field("targetTotalMax", &LevelController::targetTotalMax);
    type.Field("targetTotalWin", &LevelController::targetTotalWin);
    type.Operation("IncreaseNodeCount", &LevelController::IncreaseNodeCount);
    type.Operation("IncreaseTargetCount", &LevelController::IncreaseTargetCount);
    type.Operation("ReduceNodeCount", &LevelController::ReduceNodeCount);
    type.Operation("ReduceTargetCount", &LevelController::ReduceTargetCount);
    type.Operation("LoseNode", &LevelController::LoseNode);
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
constexpr float kPopupDelay = 1.0f;       // from a win decision to the win screen
constexpr float kShowerThrottle = 0.05f;  // coin and item sounds
constexpr float kHissLockOut = 3.0f;      // fire meeting water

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
    ++nodeInitTotal;
}

void LevelController::IncreaseTargetCount() {
    ++targetTotal;
    ++targetInitTotal;
}

void LevelController::ReduceNodeCount() {
    --nodeTotal;
    if (!hasRoomTargetCollect) ScheduleCall("CheckWin", kResultTestDelay);
}

void LevelController::ReduceTargetCount() {
    --targetTotal;
    if (!hasRoomTargetCollect) ScheduleCall("CheckWin", kResultTestDelay);
}

void LevelController::LoseNode(bool isTarget) {
    if (LevelScreen* ui = Ui(); ui && ui->IsPopupActive()) return;
    if (isTarget) {
        ++targetLostTotal;
    } else {
        ++nodeLostTotal;
    }
    ScheduleCall("CheckLose", kResultTestDelay);
}

bool LevelController::IsCountingHolder(const SceneObject* holder) const {
    if (tagNameNodeTarget.empty()) return true;
    return holder && holder->CompareTag(tagNameNodeTarget);
}

// --- tests and decisions ---

void LevelController::CheckWin() {
    int nodeSlack = nodeInitTotal - nodeTotalWin;
    if (nodeSlack < 0) nodeSlack = 0;
    int targetSlack = targetInitTotal - targetTotalWin;
    if (targetSlack < 0) targetSlack = 0;
    if (nodeTotal <= nodeSlack && targetTotal <= targetSlack) OnWinResult();
}

void LevelController::CheckLose() {
    // Strictly more than the level can spare: losing exactly the spare
    // number is still playable.
    if (targetLostTotal > targetTotalMax - targetTotalWin ||
        nodeLostTotal > nodeTotalMax - nodeTotalWin) {
        OnLoseResult();
    }
}

void LevelController::OnWinResult() {
    if (autoShowPopupWin) {
        Tweens::DelayedCall(this, kPopupDelay, [] {
            if (LevelScreen* ui = Ui()) ui->OnWin();
        });
        if (LevelScreen* ui = Ui()) ui->PlayCharacterAnimationWin();
    }
    if (isExecutedActionWin) return;
    if (actionWin.ListenerCount() > 0 || !actionWin.targets.empty()) actionWin.Invoke();
    isExecutedActionWin = true;
    if (LevelScreen* ui = Ui()) ui->IncreaseLevelData();
}

void LevelController::OnLoseResult() {
    if (autoShowPopupLose) {
        if (LevelScreen* ui = Ui()) ui->OnLose();
    }
    if (isExecutedActionLose) return;
    if (actionLose.ListenerCount() > 0 || !actionLose.targets.empty()) actionLose.Invoke();
    isExecutedActionLose = true;
}

void LevelController::CheckResultState() {
    LevelScreen* ui = Ui();
    if (ui) {
        for (TargetVisual* visual : ui->targetVisuals) {
            if (!visual) continue;
            if (visual->currentState == EnumTargetVisualState::lose ||
                visual->currentState == EnumTargetVisualState::bomb) {
                ForceShowPopupLose();
                return;
            }
        }
    }
    Tweens::DelayedCall(this, kPopupDelay, [] {
        if (LevelScreen* current = Ui()) current->OnWin();
    });
    if (ui) ui->PlayCharacterAnimationWin();
}

void LevelController::ForceShowPopupWin() {
    if (LevelScreen* ui = Ui()) ui->OnWin();
}

void LevelController::ForceShowPopupLose() {
    if (LevelScreen* ui = Ui()) ui->OnLose();
}

int LevelController::GetPlayTime() const {
    return static_cast<int>(Time::time() - startLevelTime);
}

SceneObject* LevelController::GetCameraZoomTarget() const {
    if (SceneObject* target = cameraZoomTarget.get()) return target;
    if (LevelScreen* ui = Ui()) {
        for (TargetVisual* visual : ui->targetVisuals) {
            if (visual) return visual->object();
        }
    }
    Log::Error("LevelController: the level has neither a camera zoom target nor a character");
    return nullptr;
}

// --- shared sounds ---

void LevelController::PlaySoundCoin(bool isMute) {
    const float now = Time::time();
    if (now < nextPlaySoundCoin) return;
    nextPlaySoundCoin = now + kShowerThrottle;
    if (!isMute && SoundManager::instance) SoundManager::instance->PlaySound(SoundEffect::coin);
    Vibration::VibratePeek();
}

void LevelController::PlaySoundItem(bool isMute) {
    const float now = Time::time();
    if (now < nextPlaySoundItem) return;
    nextPlaySoundItem = now + kShowerThrottle;
    if (!isMute && SoundManager::instance) SoundManager::instance->PlaySound(SoundEffect::item);
    Vibration::VibratePeek();
}

void LevelController::PlaySoundFireWater() {
    if (isPlayingSoundFireWater) return;
    isPlayingSoundFireWater = true;
    if (SoundManager::instance) SoundManager::instance->PlaySound(SoundEffect::fireMeetsWater);
    Tweens::DelayedCall(this, kHissLockOut, [this] { ReleaseFireWaterLock(); });
}

void LevelController::ReleaseFireWaterLock() {
    isPlayingSoundFireWater = false;
}

// --- room view ---

void LevelController::GenerateRoomDecor() {
    if (!hasRoomTargetCollect) return;
    SceneObject* room = SceneObject::Instantiate("CanvasRoom");
    if (!room) {
        Log::Error("LevelController: the room view \"CanvasRoom\" could not be created");
        return;
    }
    if (Canvas* canvas = room->GetComponent<Canvas>())
        canvas->SetCamera(CameraMainRef::mainCamera.get());
    SceneObject* first = room->childCount() > 0 ? room->GetChild(0) : nullptr;
    RoomView* controller = first ? first->GetComponent<RoomView>() : nullptr;
    if (!controller) {
        Log::Warning("LevelController: \"CanvasRoom\" has no room controller on its first child");
        return;
    }
    if (LevelScreen* ui = Ui()) ui->roomController = controller;
}

// --- authoring ---

void LevelController::LoadCountNodeTarget() {
    nodeTotalMax = 0;
    targetTotalMax = 0;
    for (NodeBallController* node : object()->GetComponentsInChildren<NodeBallController>()) {
        if (!node->enabled()) continue;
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
