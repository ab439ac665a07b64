#pragma once

#include <functional>

#include "platform/scene/Handle.h"

namespace ph {

class SceneObject;

// The consent form on the screen: an overlay canvas over the game (and
// under the full-screen ads) that dims everything and swallows every tap
// but its own, with a cream panel that explains what is asked and two
// finger-sized buttons, ACCEPT and DECLINE. Kept across scene loads while it
// shows.
class LocalConsentView {
  public:
    static constexpr int kSortingOrder = 31500;

    LocalConsentView() = default;
    ~LocalConsentView();
    LocalConsentView(const LocalConsentView&) = delete;
    LocalConsentView& operator=(const LocalConsentView&) = delete;

    void Show(std::function<void()> onAccept, std::function<void()> onDecline);
    void Hide();
    bool showing() const { return root_.get() != nullptr; }
    SceneObject* root() const { return root_.get(); }

  private:
    Handle<SceneObject> root_;
};

}  // namespace ph
