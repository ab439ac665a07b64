#pragma once

#include <functional>

namespace ph {

class Button;
class TextLabel;

// The story screens' skip button: its tap runs `onSkip`, and its label fades
// in (from clear, after half a second, over half a second) so the first
// moment of a story is not covered by it.
class SkipControl {
  public:
    static constexpr float kLabelDelay = 0.5f;
    static constexpr float kLabelFade = 0.5f;

    SkipControl() = delete;

    static void Prepare(Button* button, TextLabel* label, std::function<void()> onSkip);
};

}  // namespace ph
