#pragma once

namespace ph {

// The story screens silence the music source without stopping the clip, so
// unmuting resumes it where it is.
class StoryMusic {
  public:
    StoryMusic() = delete;

    static void Mute(bool mute);
};

}  // namespace ph
