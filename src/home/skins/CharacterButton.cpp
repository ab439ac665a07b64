/*
 * Drives a two-way switch whose halves trade the front and back places while their highlights
 * fade. A tap starts the button tweens first and then flips isSelectedMother. When the fade of the
 * half coming forward completes, that flag decides which model slides in, and the popup is told to
 * slide its grid. The places are captured once in OnStart, so the slides need it to have run while
 * the layout was still untouched.
 */
#include "home/skins/CharacterButton.h"

#include "home/skins/PopupSkin.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

namespace ph {

PH_REGISTER_COMPONENT(CharacterButton) {
    type.Field("popupSkin", &CharacterButton::popupSkin);
    type.Field("characterMother", &CharacterButton::characterMother);
    type.Field("characterDaugther", &CharacterButton::characterDaugther);
    type.Field("pinPreview", &CharacterButton::pinPreview);
    type.Field("motherEnable", &CharacterButton::motherEnable);
    type.Field("motherDisable", &CharacterButton::motherDisable);
    type.Field("daugtherEnable", &CharacterButton::daugtherEnable);
    type.Field("daugtherDisable", &CharacterButton::daugtherDisable);
    type.Field("animationDuration", &CharacterButton::animationDuration);
    type.Field("isSelectedMother", &CharacterButton::isSelectedMother);
    type.Operation("OnClick", &CharacterButton::OnClick);
    type.Operation("ShowPinPreview", &CharacterButton::ShowPinPreview);
    type.Operation("SwitchAnimation", &CharacterButton::SwitchAnimation);
    type.Operation("MoveCharacters", &CharacterButton::MoveCharacters);
}

namespace {

// A piece that is not bound yields the zero vector, so its place becomes the local origin.
Vec3 LocalPositionOf(const Handle<SceneObject>& o) {
    return o ? o->localPosition() : Vec3{};
}

Vec3 LocalPositionOf(const Handle<Image>& image) {
    return image ? image->object()->localPosition() : Vec3{};
}

}  // namespace

void CharacterButton::OnCreate() {
    // The listener holds a handle and checks it on each tap, so it does not rely on a raw pointer
    // to this component.
    Handle<CharacterButton> self(this);
    if (auto* own = object()->GetComponent<Button>()) {
        own->onTap.Add([self] {
            if (CharacterButton* b = self.get()) b->OnClick();
        });
    }
}

void CharacterButton::OnStart() {
    // The mother's body gives the front place and the daughter's the back one; the models below
    // follow the same pattern.
    enablePosition = LocalPositionOf(motherDisable);
    disablePosition = LocalPositionOf(daugtherDisable);
    characterShowPosition = LocalPositionOf(characterMother);
    characterHidePosition = LocalPositionOf(characterDaugther);
}

void CharacterButton::OnClick() {
    // SwitchAnimation must see the old value: while the mother is selected it brings the
    // daughter's half forward. Flipping first would animate the half that is already in front.
    SwitchAnimation();
    isSelectedMother = !isSelectedMother;
}

void CharacterButton::SwitchAnimation() {
    if (isSelectedMother) {
        SetActiveButton(daugtherDisable.get(), daugtherEnable.get(), true);
        SetActiveButton(motherDisable.get(), motherEnable.get(), false);
    } else {
        SetActiveButton(motherDisable.get(), motherEnable.get(), true);
        SetActiveButton(daugtherDisable.get(), daugtherEnable.get(), false);
    }
}

void CharacterButton::SetActiveButton(Image* button, Image* enableImage, bool isActive) {
    if (!button || !enableImage) return;
    SceneObject* body = button->object();
    // Ends the slide and fade of an earlier tap, so that two tweens do not pull the same half in
    // opposite directions.
    Tweens::KillTweensOf(body);
    Tweens::KillTweensOf(enableImage);
    Tweens::MoveLocal(body, isActive ? enablePosition : disablePosition, animationDuration)
        .WithEase(Ease::Linear)
        .InUnscaledTime();
    Handle<CharacterButton> self(this);
    Handle<SceneObject> bodyHandle(body);
    UiTweens::Fade(enableImage, isActive ? 1.0f : 0.0f, animationDuration)
        .WithEase(Ease::Linear)
        .InUnscaledTime()
        .WhenCompleted([self, bodyHandle, isActive] {
            CharacterButton* me = self.get();
            // Both halves fade, but only the one coming forward continues, so one switch moves the
            // models and the grid once.
            if (!me || !isActive) return;
            if (SceneObject* b = bodyHandle.get()) b->SetSiblingIndex(1);
            me->MoveCharacters();
            if (PopupSkin* popup = me->popupSkin.get()) popup->StartMoveScroll();
        });
}

void CharacterButton::MoveCharacters() {
    MoveCharacter(characterMother.get(), isSelectedMother);
    MoveCharacter(characterDaugther.get(), !isSelectedMother);
    // The pin preview leaves whichever character is shown, since all three models share one shown
    // place and one hidden place.
    MoveCharacter(pinPreview.get(), false);
}

void CharacterButton::ShowPinPreview() {
    MoveCharacter(characterMother.get(), false);
    MoveCharacter(characterDaugther.get(), false);
    MoveCharacter(pinPreview.get(), true);
}

void CharacterButton::MoveCharacter(SceneObject* character, bool isShow) {
    if (!character) return;
    Tweens::KillTweensOf(character);
    // Models take twice the button time: with the default 0.3 they slide for 0.6 seconds.
    Tweens::MoveLocal(character, isShow ? characterShowPosition : characterHidePosition,
                      2.0f * animationDuration)
        .WithEase(Ease::Linear)
        .InUnscaledTime();
}

}  // namespace ph
