/*
 * Shows a room item being uncovered by percent and lets the player earn another piece through an
 * ad, or free in the tutorial. ShowData sets the starting state, RunPercent animates to the new
 * percent, and OnPercentReached applies what follows. RewardPiece flies a piece to the picture and
 * then calls actionAd, the hook set by whoever opened the popup. Outside the tutorial the popup
 * closes through Hide, which leads to UIManager::OnWin; a tutorial run refuses Hide and leaves
 * through GoToRoom. currentPercent, targetIndex and goButtonAd carry the state between these
 * steps.
 */
#include "level_ui/popups/PopupRoomTargetUnlock.h"

#include <string>

#include "foundation/progress/UserData.h"
#include "foundation/scene_flow/FadeController.h"
#include "foundation/scene_flow/SceneType.h"
#include "home/room/RoomController.h"
#include "home/tutorial/TutorialManager.h"
#include "level_ui/UIManager.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiTweens.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/bridge/VelmoBridge.h"
#include "ui_anim/AnimationPopup.h"

namespace ph {

PH_REGISTER_COMPONENT(PopupRoomTargetUnlock) {
    type.Inherits<PopupBase>();
    type.Field("imageElement", &PopupRoomTargetUnlock::imageElement);
    type.Field("imageElementFade", &PopupRoomTargetUnlock::imageElementFade);
    type.Field("imageTargetPiece", &PopupRoomTargetUnlock::imageTargetPiece);
    type.Field("textPercent", &PopupRoomTargetUnlock::textPercent);
    type.Field("textButtonNo", &PopupRoomTargetUnlock::textButtonNo);
    type.Field("buttonNo", &PopupRoomTargetUnlock::buttonNo);
    type.Field("transformGlow", &PopupRoomTargetUnlock::transformGlow);
    type.Field("goButtonAd", &PopupRoomTargetUnlock::goButtonAd);
    type.Field("goButtonFree", &PopupRoomTargetUnlock::goButtonFree);
    type.Field("currentPercent", &PopupRoomTargetUnlock::currentPercent);
    type.Field("targetIndex", &PopupRoomTargetUnlock::targetIndex);
    type.Operation("RewardPiece", &PopupRoomTargetUnlock::RewardPiece);
    type.Operation("OnAdTapped", &PopupRoomTargetUnlock::OnAdTapped);
    type.Operation("OnFreeTapped", &PopupRoomTargetUnlock::OnFreeTapped);
    type.Operation("OnNoTapped", &PopupRoomTargetUnlock::OnNoTapped);
    type.Operation("Hide", &PopupRoomTargetUnlock::Hide);
    type.Operation("CheckWin", &PopupRoomTargetUnlock::CheckWin);
}

namespace {

constexpr float kPercentSeconds = 1.0f;
constexpr float kWinAfterHide = 0.68f;
constexpr float kGlowTurnSeconds = 1.0f;
constexpr float kPieceGrowSeconds = 0.3f;
constexpr float kPieceFlySeconds = 0.5f;
constexpr float kPieceShrinkSeconds = 0.5f;
constexpr float kPieceStartScale = 0.00001f;
constexpr const char* kRewardedPlacement = "popup_win_get_ad";

void SetActive(SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

void CheckTutorialStep() {
    if (TutorialManager* tutorial = TutorialManager::instance.get()) tutorial->CheckTutorial();
}

void CompleteCurrentTutorialStep() {
    // The event name contains the stored step, so this has to run before tutorialStep is moved on:
    // at step 11 it logs tutorial_step_11_complete.
    AnalyticsEvents::LogEvent("tutorial_step_" + std::to_string(UserData::tutorialStep()) +
                              "_complete");
}

}  // namespace

void PopupRoomTargetUnlock::OnStart() {
    RotateGlow();
}

void PopupRoomTargetUnlock::ShowPercent(int percent) {
    if (TextLabel* label = textPercent.get()) label->SetText(std::to_string(percent) + "%");
}

// imageElementFade covers the part not yet earned: 40 percent leaves a fill of 0.6. A null sprite
// keeps the pictures already set. The ad button stays hidden until RunPercent finishes.
void PopupRoomTargetUnlock::ShowData(int percent, std::shared_ptr<Sprite> elementSprite) {
    ShowPercent(percent);
    currentPercent = percent;
    if (Image* fade = imageElementFade.get()) {
        fade->SetFillAmount(1.0f - static_cast<float>(percent) / 100.0f);
        if (elementSprite) fade->SetSprite(elementSprite);
    }
    if (Image* element = imageElement.get(); element && elementSprite) {
        element->SetSprite(elementSprite);
    }
    SetActive(goButtonAd.get(), false);
}

// Reads the stored level at the moment of the call. RunPercent keeps its answer for the
// completion, while Hide asks again.
bool PopupRoomTargetUnlock::IsTutorialRun() const {
    return targetIndex == 0 && UserData::level() == kTutorialLevel;
}

void PopupRoomTargetUnlock::EnterTutorialMode() {
    if (Button* no = buttonNo.get()) no->object()->SetActive(false);
    SetActive(goButtonAd.get(), false);
    // From here on the shared code that shows goButtonAd below 100 percent acts on the free button
    // instead.
    goButtonAd = goButtonFree;
}

// Runs two one-second tweens side by side, the cover's fill and the number. Going from 40 to 65
// shrinks the fill from 0.6 to 0.35 while the label counts up. ShowData must have set
// currentPercent, as the count starts there.
void PopupRoomTargetUnlock::RunPercent(int targetPercent, std::function<void()> onCompleted) {
    const bool tutorial = IsTutorialRun();
    if (tutorial) EnterTutorialMode();
    if (Image* fade = imageElementFade.get()) {
        UiTweens::FillAmount(fade, 1.0f - static_cast<float>(targetPercent) / 100.0f,
                             kPercentSeconds)
            .WithEase(Ease::Linear);
    }
    Handle<PopupRoomTargetUnlock> self(this);
    Tweens::IntValue(
        this, [this] { return currentPercent; },
        [this](int v) {
            currentPercent = v;
            ShowPercent(v);
        },
        targetPercent, kPercentSeconds)
        .WhenCompleted([self, targetPercent, tutorial, onCompleted] {
            PopupRoomTargetUnlock* popup = self.get();
            if (!popup) return;
            // The final values are written explicitly, so the end state does not depend on the
            // last tween step.
            popup->ShowPercent(targetPercent);
            popup->currentPercent = targetPercent;
            SetActive(popup->goButtonAd.get(), targetPercent < 100);
            // Runs ahead of OnPercentReached, so a Hide passed in here has already begun when the
            // room notice and tutorial steps are applied. In a tutorial run that Hide returns at
            // once, leaving the popup open for them.
            if (onCompleted) onCompleted();
            popup->OnPercentReached(targetPercent, tutorial);
        });
}

void PopupRoomTargetUnlock::OnPercentReached(int targetPercent, bool tutorial) {
    if (targetPercent >= 100) {
        // Set for any run that completes the item, before the tutorial check ends the ordinary
        // case.
        UserData::isShowNotiRoom(true);
        if (!tutorial) return;
        CompleteCurrentTutorialStep();
        UserData::tutorialStep(12);
        CheckTutorialStep();
        if (TextLabel* label = textButtonNo.get()) label->SetText("Check Room");
        if (Button* no = buttonNo.get()) {
            // Both lists are emptied so that nothing bound before, such as a handler that hides
            // the popup, runs beside GoToRoom.
            no->onTap.targets.clear();
            no->onTap.RemoveAllListeners();
            Handle<PopupRoomTargetUnlock> self(this);
            no->onTap.Add([self] {
                if (PopupRoomTargetUnlock* popup = self.get()) popup->GoToRoom();
            });
            no->object()->SetActive(true);
        }
        return;
    }
    if (!tutorial) return;
    SetActive(goButtonFree.get(), true);
    UserData::tutorialStep(11);
    CheckTutorialStep();
}

void PopupRoomTargetUnlock::GoToRoom() {
    CompleteCurrentTutorialStep();
    UserData::tutorialStep(13);
    RoomController::showViewControllerOnStarted = true;
    auto goHome = [] { SceneManager::Get().LoadScene(SceneType::home); };
    if (FadeController* fade = FadeController::Instance) {
        fade->FadeIn(goHome);
    } else {
        goHome();
    }
}

// Animates the image's parent, not the image itself, for 0.3 + 0.5 + 0.5 = 1.3 seconds, and calls
// actionAd at the end. With no piece to fly, actionAd runs at once, so the reward still arrives.
void PopupRoomTargetUnlock::RewardPiece() {
    Image* pieceImage = imageTargetPiece.get();
    SceneObject* piece = pieceImage ? pieceImage->object()->parent() : nullptr;
    Handle<PopupRoomTargetUnlock> self(this);
    auto done = [self] {
        PopupRoomTargetUnlock* popup = self.get();
        if (popup && popup->actionAd) popup->actionAd();
    };
    if (!piece) {
        done();
        return;
    }
    piece->SetActive(true);
    piece->SetLocalScale({kPieceStartScale, kPieceStartScale, kPieceStartScale});
    // Without a target picture the piece grows and shrinks where it is.
    Vec3 goal = piece->position();
    if (Image* element = imageElement.get()) goal = element->object()->position();
    Sequence flight = Tweens::NewSequence(piece);
    flight.Append(Tweens::Scale(piece, 1.0f, kPieceGrowSeconds).WithEase(Ease::Linear));
    flight.Append(Tweens::Move(piece, goal, kPieceFlySeconds).WithEase(Ease::Linear));
    flight.Append(Tweens::Scale(piece, 0.0f, kPieceShrinkSeconds).WithEase(Ease::InBack));
    flight.AppendCall(done);
}

void PopupRoomTargetUnlock::OnAdTapped() {
    Handle<PopupRoomTargetUnlock> self(this);
    if (VelmoBridge* bridge = VelmoBridge::instance()) {
        bridge->ShowRewarded(kRewardedPlacement, [self] {
            PopupRoomTargetUnlock* popup = self.get();
            if (!popup) return;
            popup->RewardPiece();
            SetActive(popup->goButtonAd.get(), false);
            // Dropping the handle keeps the button from returning: when a later RunPercent
            // completes below 100, it finds nothing to show.
            popup->goButtonAd.reset();
        });
    }
    AnalyticsEvents::LogEvent("room_target_unlock_ad_interact");
}

void PopupRoomTargetUnlock::OnFreeTapped() {
    if (TutorialManager* tutorial = TutorialManager::instance.get()) tutorial->HideTutorial();
    RewardPiece();
    SetActive(goButtonFree.get(), false);
}

void PopupRoomTargetUnlock::OnNoTapped() {
    Hide();
    AnalyticsEvents::LogEvent("room_target_unlock_no_interact");
}

void PopupRoomTargetUnlock::Hide() {
    if (IsTutorialRun()) return;
    if (AnimationPopup* popup = object()->GetComponent<AnimationPopup>()) {
        popup->OnHide();
    } else {
        object()->SetActive(false);
    }
    // The call captures nothing and looks the UI up when it fires, 0.68 seconds on, so it does not
    // depend on this popup still existing.
    Tweens::DelayedCall(kWinAfterHide, [] {
        if (UIManager* ui = UIManager::instance.get()) ui->OnWin();
    });
}

void PopupRoomTargetUnlock::CheckWin() {
    if (UIManager* ui = UIManager::instance.get()) ui->OnWin();
}

void PopupRoomTargetUnlock::SetTargetPieceImage(const AssetRef<Sprite>& spritePiece) {
    if (Image* image = imageTargetPiece.get()) image->sprite = spritePiece;
}

void PopupRoomTargetUnlock::RotateGlow() {
    SceneObject* glow = transformGlow.get();
    if (!glow) return;
    // Relative and incremental: a further -90 degrees is added every second, so a full turn takes
    // four seconds and the loop has no end.
    Tweens::RotateLocalZ(glow, -90.0f, kGlowTurnSeconds)
        .AsRelative()
        .WithEase(Ease::Linear)
        .WithLoops(-1, LoopMode::Incremental);
}

}  // namespace ph
