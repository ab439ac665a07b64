#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph {

class Image;
class Sprite;
class TextLabel;

// The decoration panel's button of a locked room element: the element's icon
// (the button's first child) and its collected pieces, "2/4" (the second
// child). A tap runs the operation the room controller gave it.
class RoomUnlockButton : public Component {
  public:
    Handle<TextLabel> textUnlocked;
    Handle<Image> imageIcon;
    std::function<void()> actionClick;

    void UpdateView(std::shared_ptr<Sprite> icon, const std::string& unlocked,
                    std::function<void()> onClick);
    // The remembered operation, if there is one (the button's tap).
    void OnTapped();

    void OnCreate() override;

  private:
    void FindParts();
};

}  // namespace ph
