#pragma once

#include "platform/core/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class Image;
class PopupSkin;
class SceneObject;

// The skin popup's mother / daughter switch. Each half is a body image that
// slides between the front and back places and a highlight that fades; the
// preview models slide between the shown and hidden places. The authored
// layout has the mother's half in front and the mother model shown: the
// places are read from it when the switch starts.
class CharacterButton : public Component {
  public:
    Handle<PopupSkin> popupSkin;
    Handle<SceneObject> characterMother;
    Handle<SceneObject> characterDaugther;
    Handle<SceneObject> pinPreview;
    Handle<Image> motherEnable;
    Handle<Image> motherDisable;
    Handle<Image> daugtherEnable;
    Handle<Image> daugtherDisable;
    Vec3 enablePosition{};
    Vec3 disablePosition{};
    Vec3 characterShowPosition{};
    Vec3 characterHidePosition{};
    float animationDuration = 0.3f;
    bool isSelectedMother = true;

    // The switch's own button.
    void OnClick();
    void ShowPinPreview();
    void SwitchAnimation();
    void MoveCharacters();
    void MoveCharacter(SceneObject* character, bool isShow);
    void SetActiveButton(Image* button, Image* enableImage, bool isActive);

    void OnCreate() override;
    void OnStart() override;
};

}  // namespace ph
