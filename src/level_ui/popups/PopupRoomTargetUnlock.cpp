#include "level_ui/popups/PopupRoomTargetUnlock.h"

#include <string>

#include "level_ui/UIManager.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "ui_anim/AnimationPopup.h"

namespace ph {

PH_REGISTER_COMPONENT(PopupRoomTargetUnlock) {
    type.Inherits<PopupBase>();
    type.Field("imageElement", &PopupRoomTargetUnlock::imageElement);
    type.Field("imageElementFade", &PopupRoomTargetUnlock::imageElementFade);
    type.Field("imageTargetPiece", &PopupRoomTargetUnlock::imageTargetPiece);
    type.Field("textPercent", &PopupRoomTargetUnlock::textPercent);
    type.Operation("Hide", &PopupRoomTargetUnlock::Hide);
    type.Operation("CheckWin", &PopupRoomTargetUnlock::CheckWin);
}

namespace {
constexpr float kPercentSeconds = 1.0f;
constexpr float kWinAfterHide = 0.68f;
}  // namespace

void PopupRoomTargetUnlock::ShowPercent(int percent) {
    if (TextLabel* label = textPercent.get()) label->SetText(std::to_string(percent) + "%");
}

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
}

void PopupRoomTargetUnlock::RunPercent(int targetPercent, std::function<void()> onCompleted) {
    if (Image* fade = imageElementFade.get()) {
        Image* image = fade;
        Tweens::FloatValue(
            fade, [image] { return image->fillAmount; },
            [image](float v) { image->SetFillAmount(v); },
            1.0f - static_cast<float>(targetPercent) / 100.0f, kPercentSeconds)
            .WithEase(Ease::Linear);
    }
    Tweens::IntValue(
        this, [this] { return currentPercent; },
        [this](int v) {
            currentPercent = v;
            ShowPercent(v);
        },
        targetPercent, kPercentSeconds)
        .WhenCompleted([this, targetPercent, onCompleted] {
            currentPercent = targetPercent;
            ShowPercent(targetPercent);
            if (onCompleted) onCompleted();
        });
}

void PopupRoomTargetUnlock::Hide() {
    if (AnimationPopup* popup = object()->GetComponent<AnimationPopup>()) {
        popup->OnHide();
    } else {
        object()->SetActive(false);
    }
    Tweens::DelayedCall(kWinAfterHide, [] {
        if (UIManager* ui = UIManager::instance.get()) ui->OnWin();
    });
}

void PopupRoomTargetUnlock::CheckWin() {
    if (UIManager* ui = UIManager::instance.get()) ui->OnWin();
}

}  // namespace ph
