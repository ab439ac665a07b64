#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/scene_flow/SceneHandoff.h"
#include "home/home_ui/SkeAnimationHomeConfig.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class PopupDaily;
class SceneObject;
class SkeletonImage;
class TextLabel;
class TrackEntry;

// The home screen's controller: the coin balance and level, the characters
// idling in their room, the play button, and the entries of the meta-game
// with their lock overlays and red badges. It decides whether the rating
// prompt opens, and leaves for the play scene when the player taps play.
//
// Created: the skin popup opens at once if the skin feature's popup asked
// for it, the level is copied into `level`, the home music starts. First
// started: the texts, the fade in, the badges, the banner hidden, the rating
// prompt, the characters' animations.
class HomeUIManager : public Component {
  public:
    Handle<SceneObject> goButtonHalloween;
    Handle<SceneObject> goNotiRoom;
    Handle<SceneObject> goNotiSkin;
    Handle<SceneObject> goNotiDaily;
    Handle<SceneObject> goRate;
    Handle<PopupDaily> popupDaily;
    std::vector<SkeAnimationHomeConfig> listCharacterAnimations;
    Handle<SkeletonImage> motherBody;
    Handle<SkeletonImage> motherLeg;
    Handle<SkeletonImage> daugtherBody;
    Handle<SkeletonImage> daugtherLeg;
    Handle<SceneObject> goPopupSkin;
    Handle<SceneObject> goButtonLockSkin;
    Handle<SceneObject> goButtonLockRoom;
    Handle<TextLabel> textLevel;
    Handle<TextLabel> textCoin;

    // Kept for the whole process, across scene loads.
    // Set by the skin feature's popup when the player accepts: open the skin
    // popup as soon as the home scene is created, once.
    static inline bool& showPopupSkinOnStarted = SceneHandoff::showPopupSkinOnStarted;
    // Set by every play scene that starts: the rating prompt may be offered
    // on the next home visit (never on the first one after launch).
    static inline bool& allowShowRate = SceneHandoff::allowShowRate;
    // The rating prompt was opened in this process; it never opens twice.
    static inline bool popupRateShowed = false;
    // UserData::level when the home scene was last created: the level the
    // rating prompt reports and the skin popup compares level skins with.
    static inline int level = 0;

    void CheckShowPopupSkinOnStarted();
    void UpdateView();
    void RefreshCoin();
    void CheckNoti();
    // Opens the rating prompt when allowed, not yet shown in this process,
    // the tutorial is finished, the rating was never submitted and the
    // player has reached level 12.
    void CheckShowRate();
    void ShowRate();
    // Opens the rating prompt unless the rating was submitted (a button's).
    void CheckShowRateSubmitted();
    void PlayRandomCharacterAnimation();
    // Idles `graphic` on `idle` for ever; after each idle cycle `play` (when
    // given) follows with 3 chances in 10, then the idling starts again. The
    // draw is made once per character and cycle, so a character's body and
    // legs stay in step.
    void PlayAnimation(SkeletonImage* graphic, const std::string& idle, const std::string& play);
    void DoneNotiSkin();
    void DoneNotiRoom();
    void LogEventOnTapped(const std::string& eventName);
    void OnPlayTapped();

    void OnCreate() override;
    void OnStart() override;
    void OnAppQuit() override;

  private:
    struct CharacterTrack {
        Handle<SkeletonImage> graphic;
        int listener = 0;
        std::shared_ptr<TrackEntry> idleEntry;
        std::shared_ptr<TrackEntry> playEntry;
    };
    // A character's last draw: the frame it was made in and its outcome.
    struct PlayDraw {
        unsigned long long frame = ~0ull;  // none yet
        bool play = false;
    };

    // Where a fresh install is sent to the story's opening cut scenes.
    void CheckCutSceneRedirect();
    CharacterTrack& TrackOf(SkeletonImage* graphic);
    // Which character a graphic belongs to: 0 the mother, 1 the daughter,
    // -1 another.
    int CharacterOf(const SkeletonImage* graphic) const;
    // The 3-in-10 draw after an idle cycle; the body and legs of a character
    // complete a cycle in the same frame and share that frame's draw.
    bool DrawPlay(int character);
    void OnAnimationComplete(SkeletonImage* graphic, const TrackEntry& entry,
                             const std::string& idle, const std::string& play);

    std::vector<CharacterTrack> tracks_;
    PlayDraw draws_[2];
};

}  // namespace ph
