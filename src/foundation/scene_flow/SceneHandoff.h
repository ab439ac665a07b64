#pragma once

#include <string>
#include <vector>

namespace ph {

// Every value one scene leaves for a scene that comes after it, in one place
// with who writes and who reads it. They live for the process and are never
// stored. The components that the game's design gives these names reach
// them under the same names (`CutSceneController::isLevelResultWin` is a
// reference to the one below), so there is one variable for each.
struct SceneHandoff {
    // Written by UIManager when a story level is won, and by a judged story
    // level's LevelStoryCheckResult with its decision, just before they load
    // the cut-scene scene; read by CutSceneController to pick the branch. It
    // starts true, so a cut scene entered any other way plays on.
    static inline bool isLevelResultWin = true;

    // Written by UIManager with the finish scene's pieces, just before it
    // loads the finish scene; read by FinishSceneController.
    static inline std::vector<std::string> listAnimationNames;

    // Written by a story scene (and the level checker) with a level template
    // to play instead of the catalogue's; read and cleared by LevelManager's
    // next load.
    static inline std::string specialMapName;

    // Written by UIManager when a play scene starts; read by HomeUIManager:
    // the rating prompt is offered only after a level was opened.
    static inline bool allowShowRate = false;

    // Written by PopupUnlockFeature before it goes home from the skin
    // feature's popup; read by HomeUIManager, which opens the skin popup.
    static inline bool showPopupSkinOnStarted = false;

    // Written by PopupUnlockFeature before it goes home from the room
    // feature's popup; read by RoomController, which opens the room view.
    static inline bool showViewControllerOnStarted = false;
};

}  // namespace ph
