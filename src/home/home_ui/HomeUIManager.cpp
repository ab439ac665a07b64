/*
 * Runs the home screen from creation to the move into play, and keeps the characters' idle and
 * play animations cycling. Creation deals with redirects and one-time requests left by other
 * scenes; the start then fills the view, fades in and sets the badges. Texts, locks and badges are
 * derived from UserData each time they are refreshed. The animations run on completion callbacks:
 * each graphic has its own track record, while the graphics of one character share a random draw
 * so that they move together.
 */
#include "home/home_ui/HomeUIManager.h"

#include <string>

#include "foundation/progress/UserData.h"
#include "foundation/scene_flow/FadeController.h"
#include "foundation/scene_flow/SceneType.h"
#include "foundation/sound/SoundIndex.h"
#include "foundation/sound/SoundManager.h"
#include "home/daily/PopupDaily.h"
#include "platform/app/Time.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonImage.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/time/Random.h"
#include "platform/ui/TextLabel.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/bridge/VelmoBridge.h"
#include "services/config/HalloweenEvent.h"

namespace ph {

PH_REGISTER_COMPONENT(HomeUIManager) {
    type.Field("goButtonHalloween", &HomeUIManager::goButtonHalloween);
    type.Field("goNotiRoom", &HomeUIManager::goNotiRoom);
    type.Field("goNotiSkin", &HomeUIManager::goNotiSkin);
    type.Field("goNotiDaily", &HomeUIManager::goNotiDaily);
    type.Field("goRate", &HomeUIManager::goRate);
    type.Field("popupDaily", &HomeUIManager::popupDaily);
    type.Field("listCharacterAnimations", &HomeUIManager::listCharacterAnimations);
    type.Field("motherBody", &HomeUIManager::motherBody);
    type.Field("motherLeg", &HomeUIManager::motherLeg);
    type.Field("daugtherBody", &HomeUIManager::daugtherBody);
    type.Field("daugtherLeg", &HomeUIManager::daugtherLeg);
    type.Field("goPopupSkin", &HomeUIManager::goPopupSkin);
    type.Field("goButtonLockSkin", &HomeUIManager::goButtonLockSkin);
    type.Field("goButtonLockRoom", &HomeUIManager::goButtonLockRoom);
    type.Field("textLevel", &HomeUIManager::textLevel);
    type.Field("textCoin", &HomeUIManager::textCoin);
    type.Operation("CheckShowPopupSkinOnStarted", &HomeUIManager::CheckShowPopupSkinOnStarted);
    type.Operation("UpdateView", &HomeUIManager::UpdateView);
    type.Operation("RefreshCoin", &HomeUIManager::RefreshCoin);
    type.Operation("CheckNoti", &HomeUIManager::CheckNoti);
    type.Operation("CheckShowRate", &HomeUIManager::CheckShowRate);
    type.Operation("ShowRate", &HomeUIManager::ShowRate);
    type.Operation("CheckShowRateSubmitted", &HomeUIManager::CheckShowRateSubmitted);
    type.Operation("PlayRandomCharacterAnimation", &HomeUIManager::PlayRandomCharacterAnimation);
    type.Operation("DoneNotiSkin", &HomeUIManager::DoneNotiSkin);
    type.Operation("DoneNotiRoom", &HomeUIManager::DoneNotiRoom);
    type.Operation("LogEventOnTapped", &HomeUIManager::LogEventOnTapped);
    type.Operation("OnPlayTapped", &HomeUIManager::OnPlayTapped);
}

namespace {

constexpr int kRateFromLevel = 12;
constexpr int kTutorialFinished = 9999;
// An idle cycle is followed by the play animation when a draw from 0..9 is
// at least this: 3 chances in 10.
constexpr int kPlayDrawAtLeast = 7;

// The tutorial steps during which quitting on the home screen is reported.
bool IsDropStep(int step) {
    // Covers steps up to 5 and from 11 to 15: step 12 passes the second test, while 8 and the
    // finished value 9999 pass neither.
    return step < 6 || (step >= 11 && step <= 15);
}

}  // namespace

// --- lifecycle ---

void HomeUIManager::OnCreate() {
    CheckCutSceneRedirect();
    CheckShowPopupSkinOnStarted();
    // A snapshot for others to read, such as RatePopup's log events; the level label and
    // CheckShowRate read UserData again instead.
    level = UserData::level();
    if (SoundManager* sound = SoundManager::instance) sound->PlayMusic(MusicTrack::home);
}

void HomeUIManager::OnStart() {
    // The texts are filled before the fade out starts, so the screen is not uncovered with old
    // values.
    UpdateView();
    if (FadeController* fade = FadeController::Instance) fade->FadeOut();
    CheckNoti();
    if (VelmoBridge* bridge = VelmoBridge::instance()) bridge->HideBanner();
    CheckShowRate();
    PlayRandomCharacterAnimation();
}

void HomeUIManager::OnAppQuit() {
    const int step = UserData::tutorialStep();
    if (IsDropStep(step)) AnalyticsEvents::LogEvent("step_" + std::to_string(step) + "_drop");
}

void HomeUIManager::CheckCutSceneRedirect() {
    // A player who has not seen the story's opening is sent on to the
    // cut-scene scene (no fade: the start-up chain never covers the screen);
    // the steps after this one still run in this frame.
    if (!UserData::isCutSceneCompleted()) SceneManager::Get().LoadScene(SceneType::cutscene);
}

// --- view ---

void HomeUIManager::CheckShowPopupSkinOnStarted() {
    SetActiveIfAlive(goButtonLockRoom, !UserData::isUnlockedRoomFeature());
    SetActiveIfAlive(goButtonLockSkin, !UserData::isUnlockedSkinFeature());
    // The flag outlives this component, so it is cleared once used; otherwise every later creation
    // of the home scene would open the popup again.
    if (showPopupSkinOnStarted) {
        SetActiveIfAlive(goPopupSkin, true);
        showPopupSkinOnStarted = false;
    }
}

void HomeUIManager::UpdateView() {
    RefreshCoin();
    if (TextLabel* label = textLevel.get()) {
        label->SetText("LEVEL " + std::to_string(UserData::level()));
    }
    SetActiveIfAlive(goButtonHalloween, HalloweenEvent::IsEnabled());
}

void HomeUIManager::RefreshCoin() {
    if (TextLabel* label = textCoin.get()) label->SetText(std::to_string(UserData::coin()));
}

void HomeUIManager::CheckNoti() {
    // A badge needs both its stored flag and its unlocked feature. A flag raised while the feature
    // is locked is kept, and shows at the first check after the unlock.
    SetActiveIfAlive(goNotiRoom, UserData::isShowNotiRoom() && UserData::isUnlockedRoomFeature());
    SetActiveIfAlive(goNotiSkin, UserData::isShowNotiSkin() && UserData::isUnlockedSkinFeature());
    // Without a daily popup there is nobody to ask about today's tile, so the badge is hidden.
    const PopupDaily* daily = popupDaily.get();
    SetActiveIfAlive(goNotiDaily, daily && daily->GetToDayButton() != nullptr);
}

void HomeUIManager::DoneNotiSkin() {
    // The stored flag is cleared along with the visible badge, or the next CheckNoti would show it
    // again.
    UserData::isShowNotiSkin(false);
    SetActiveIfAlive(goNotiSkin, false);
}

void HomeUIManager::DoneNotiRoom() {
    UserData::isShowNotiRoom(false);
    SetActiveIfAlive(goNotiRoom, false);
}

// --- rating prompt ---

void HomeUIManager::CheckShowRate() {
    if (!allowShowRate || popupRateShowed) return;
    if (UserData::tutorialStep() != kTutorialFinished) return;
    if (UserData::isUserRateSubmitted()) return;
    // Level 12 itself qualifies; 11 does not.
    if (UserData::level() < kRateFromLevel) return;
    ShowRate();
    // Set here and not in ShowRate, so opening the prompt through CheckShowRateSubmitted does not
    // use up this automatic showing.
    popupRateShowed = true;
}

void HomeUIManager::ShowRate() {
    SetActiveIfAlive(goRate, true);
}

void HomeUIManager::CheckShowRateSubmitted() {
    if (!UserData::isUserRateSubmitted()) ShowRate();
}

// --- buttons ---

void HomeUIManager::LogEventOnTapped(const std::string& eventName) {
    AnalyticsEvents::LogEvent(eventName);
}

void HomeUIManager::OnPlayTapped() {
    // Captures nothing, so the fade can run it later without depending on this component.
    auto loadPlay = [] { SceneManager::Get().LoadScene(SceneType::play); };
    if (FadeController* fade = FadeController::Instance) {
        fade->FadeIn(loadPlay);
    } else {
        loadPlay();
    }
}

// --- characters ---

void HomeUIManager::PlayRandomCharacterAnimation() {
    if (listCharacterAnimations.empty()) {
        Log::Error("HomeUIManager: listCharacterAnimations is empty; the characters stand still");
        return;
    }
    // The upper bound is exclusive: with 3 sets the index is 0, 1 or 2. The empty list has to be
    // turned away first, since it has no valid index.
    const int index = Random::Range(0, static_cast<int>(listCharacterAnimations.size()));
    const SkeAnimationHomeConfig set = listCharacterAnimations[static_cast<size_t>(index)];
    // Body and legs are separate graphics given the same animation names, which lets their cycles
    // end together and share a draw.
    PlayAnimation(motherBody.get(), set.motherAnimation, set.motherPlay);
    PlayAnimation(motherLeg.get(), set.motherAnimation, set.motherPlay);
    // An empty idle name means this set has no daughter, so both of her graphics are switched off
    // instead of being left without an animation.
    if (!set.daugtherAnimation.empty()) {
        PlayAnimation(daugtherBody.get(), set.daugtherAnimation, set.daugtherPlay);
        PlayAnimation(daugtherLeg.get(), set.daugtherAnimation, set.daugtherPlay);
    } else {
        if (SkeletonImage* body = daugtherBody.get()) body->object()->SetActive(false);
        if (SkeletonImage* legs = daugtherLeg.get()) legs->object()->SetActive(false);
    }
}

// Starts a graphic's cycle, and is called again by OnAnimationComplete after each play animation.
// Resetting the track record first makes completions of earlier entries count for nothing, and
// dropping the old listener keeps one completion from being handled twice. An empty idle name
// returns before anything is touched.
void HomeUIManager::PlayAnimation(SkeletonImage* graphic, const std::string& idle,
                                  const std::string& play) {
    if (!graphic || idle.empty()) return;
    CharacterTrack& track = TrackOf(graphic);
    if (track.listener != 0) graphic->RemoveListener(track.listener);
    track.listener = 0;
    track.playEntry.reset();
    track.idleEntry = graphic->AddAnimation(0, idle, true, 0.0f);
    if (!track.idleEntry) return;  // an unknown name; the skeleton warned
    // The callback can fire long after this call, so it holds handles and looks both objects up
    // each time; if either is gone, the completion is ignored.
    Handle<HomeUIManager> self(this);
    Handle<SkeletonImage> target(graphic);
    track.listener =
        graphic->AddCompleteListener([self, target, idle, play](const TrackEntry& entry) {
            HomeUIManager* home = self.get();
            SkeletonImage* g = target.get();
            if (home && g) home->OnAnimationComplete(g, entry, idle, play);
        });
}

// Tells by entry identity, not by name, what has just completed. The end of the play entry
// restarts the whole cycle. The end of an idle loop may queue a play animation, unless one is
// already queued or none is named, so at most one waits per graphic.
void HomeUIManager::OnAnimationComplete(SkeletonImage* graphic, const TrackEntry& entry,
                                        const std::string& idle, const std::string& play) {
    CharacterTrack& track = TrackOf(graphic);
    if (&entry == track.playEntry.get()) {
        PlayAnimation(graphic, idle, play);
        return;
    }
    // The idle loop goes on until a queued play animation takes over.
    if (&entry != track.idleEntry.get() || track.playEntry || play.empty()) return;
    // The play animation does not loop, so its completion leads back to the restart above. If no
    // entry is returned, playEntry stays empty and the next idle cycle draws again.
    if (DrawPlay(CharacterOf(graphic)))
        track.playEntry = graphic->AddAnimation(0, play, false, 0.0f);
}

// Finds a graphic's record or adds one. The reference points into the vector, so do not hold it
// across a call for a graphic that may be new: adding a record can move the others.
HomeUIManager::CharacterTrack& HomeUIManager::TrackOf(SkeletonImage* graphic) {
    for (CharacterTrack& track : tracks_) {
        if (track.graphic.get() == graphic) return track;
    }
    tracks_.push_back(CharacterTrack{Handle<SkeletonImage>(graphic)});
    return tracks_.back();
}

int HomeUIManager::CharacterOf(const SkeletonImage* graphic) const {
    if (graphic == motherBody.get() || graphic == motherLeg.get()) return 0;
    if (graphic == daugtherBody.get() || graphic == daugtherLeg.get()) return 1;
    return -1;
}

bool HomeUIManager::DrawPlay(int character) {
    auto roll = [] { return Random::Range(0, 10) >= kPlayDrawAtLeast; };
    // Only 0 and 1 have a slot in draws_, so a graphic belonging to neither character gets a draw
    // of its own.
    if (character < 0) return roll();
    PlayDraw& draw = draws_[character];
    const unsigned long long frame = Time::frameCount();
    // If the mother's body completes in frame 500 and rolls 8, {500, true} is stored, and her legs
    // completing in frame 500 reuse it. A completion in frame 620 rolls anew.
    if (draw.frame != frame) draw = PlayDraw{frame, roll()};
    return draw.play;
}

}  // namespace ph
