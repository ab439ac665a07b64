#pragma once

#include <string>
#include <vector>

#include "foundation/scene_flow/SceneHandoff.h"
#include "foundation/scene_flow/SceneInstance.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "story/CutSceneConfig.h"

namespace ph {

class Button;
class SceneObject;
class SkeletonPlayer;
class TextLabel;

// The cut-scene scene's controller: plays the opening story, one story scene
// of `sceneConfigs` after the other from the stored index, with the story
// maps in between (LoadLevelPlay). After a lost judged map it plays the
// failure animation and offers a retry instead.
class CutSceneController : public Component {
  public:
    static constexpr const char* kJudgedMap = "map_story_court";

    Handle<Button> buttonSkip;
    Handle<TextLabel> textSkip;
    Handle<SkeletonPlayer> failAnimation;
    Handle<SceneObject> goPopupRetry;
    // The result of the story map just played (set by the level before it
    // loads this scene); starts true.
    static inline bool& isLevelResultWin = SceneHandoff::isLevelResultWin;
    // The story music was started in this process.
    static inline bool isPlayMusic = false;
    std::vector<CutSceneConfig> sceneConfigs;
    std::vector<Handle<SkeletonPlayer>> listAnimations;

    static inline SceneInstance<CutSceneController> instance;

    void StartCutScene();
    void NextScene();
    void LoadLevelPlay(const std::string& mapName);
    void OnCutSceneCompleted();
    void OnSkipTapped();
    void ShowPopupRetry();
    void OnRetryTapped();

    // The story scene being played (null when the stored index names none).
    CutSceneConfig* CurrentConfig();

    void OnCreate() override;
    void OnStart() override;
    void OnAppQuit() override;
};

}  // namespace ph
