#pragma once

#include <functional>
#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class Button;
class Image;
class Sprite;
class TextLabel;

// The decoration panel's button of an unlocked room element: its icon and the
// coin price of the next upgrade. A tap on `buttonUpgrade` runs the operation
// the room controller gave it.
class RoomUpgradeButton : public Component {
  public:
    Handle<Image> imageIcon;
    Handle<TextLabel> textPrice;
    Handle<Button> buttonUpgrade;
    std::function<void()> actionClick;

    void UpdateView(std::shared_ptr<Sprite> icon, int price, std::function<void()> onClick);
    void SetInteractable(bool active);
    void OnTapped();

    void OnCreate() override;
};

}  // namespace ph
