#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/time/Routine.h"

namespace ph {

class SceneObject;
class SpriteRenderer;

// The receiver of a campfire level, on the campfire's trigger area. Three
// rows of pictures (bricks, coals, woods) show what the campfire lacks or has:
// each building piece that falls in fades in the next picture of its row (by
// the name of the piece's sprite); fire, hot coal or matches light the fire;
// water puts it out. Any piece but water makes the characters cheer. The
// campfire reports nothing to the level's counters: a level decides its
// result with a gate over the campfire or by the characters' looks.
class CampfireController : public Component {
  public:
    bool showBrick = false;
    bool showCoal = false;
    bool showWood = false;
    bool showBrickTutorial = false;  // blink the brick row at the start
    std::vector<Handle<SpriteRenderer>> listBricks;
    std::vector<Handle<SpriteRenderer>> listCoals;
    std::vector<Handle<SpriteRenderer>> listWoods;
    std::string nodeBrickName;  // text a brick piece's sprite name contains
    std::string nodeCoalName;
    std::string nodeWoodName;
    Handle<SceneObject> goFireFx;  // active while the campfire burns
    int brick = 0;
    int coal = 0;
    int wood = 0;

    // Fades picture i (from 1) of `row` to alpha 1 when i < showIndex, else
    // to 0, over `duration`.
    void ResetListSprites(const std::vector<Handle<SpriteRenderer>>& row, int showIndex,
                          float duration);
    // Counts the piece in `counter` when its sprite name contains `rowName`.
    void IncreaseCount(const std::string& spriteName, const std::string& rowName, int& counter,
                       const std::vector<Handle<SpriteRenderer>>& row);
    // Shows the row's pictures up to `count` (1 .. row length; others: nothing).
    void UpdateTargetVisual(int count, const std::vector<Handle<SpriteRenderer>>& row);
    Routine ShowBrickTutorial();
    Routine ShowElements(int last, const std::vector<Handle<SpriteRenderer>>* row);

    void OnEnable() override;
    void OnTriggerEnter(const Contact& contact) override;

  private:
    void LightFire(SceneObject* piece);
    void TakeMaterial(SceneObject* piece);

    bool enabledOnce_ = false;
};

}  // namespace ph
