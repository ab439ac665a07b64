#pragma once

#include <string>
#include <vector>

#include "foundation/scene_flow/SceneHandoff.h"
#include "foundation/scene_flow/SceneInstance.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class AnimationController;
class Button;
class SceneObject;
class TextLabel;

// The finish scene's controller: plays the pieces the level UI listed, each
// loaded fresh from "finishscenes/<name>" under animationContainer, one after
// the other with a fade between two, then goes on to the next level. The
// player can skip the rest at any time.
class FinishSceneController : public Component {
  public:
    static constexpr const char* kPieceFolder = "finishscenes/";

    Handle<SceneObject> animationContainer;
    Handle<Button> buttonSkip;
    Handle<TextLabel> textSkip;
    // The pieces to play; the level UI fills it just before it loads the
    // finish scene. Kept for the process until replaced.
    static inline std::vector<std::string>& listAnimationNames = SceneHandoff::listAnimationNames;
    int currentAnimationIndex = 0;
    Handle<AnimationController> animation;

    static inline SceneInstance<FinishSceneController> instance;

    void PlayAnimation();
    // The piece `animationName` instantiated under animationContainer (null,
    // with an error in the log, when it cannot be loaded).
    SceneObject* LoadAnimationGO(const std::string& animationName);
    void OnSkipTapped();
    void OnCompleted();
    void ContinueLevel();

    // The resource name of the piece on screen ("" before the first).
    const std::string& currentPieceName() const { return pieceName_; }

    void OnCreate() override;
    void OnStart() override;

  private:
    void OnPieceCompleted(int index);

    std::string pieceName_;
    Handle<SceneObject> piece_;
    bool isLeaving_ = false;
    int completedIndex_ = -1;
};

}  // namespace ph
