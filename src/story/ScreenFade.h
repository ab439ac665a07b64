#pragma once

#include <functional>

namespace ph {

// The story screens' use of the scene's black cover: cover the screen and
// then act, or reveal it again. Without a cover in the scene the action runs
// at once and revealing does nothing.
class ScreenFade {
  public:
    ScreenFade() = delete;

    static void CoverThen(std::function<void()> action);
    static void Reveal();
};

}  // namespace ph
