#pragma once

namespace ph {

// What a level's start and abandonment leave behind outside the level: the
// level music and the analytics of starting ("play_level", the milestone
// events once per player) and of quitting mid-level ("abandoned_level").
class LevelStartRecord {
  public:
    LevelStartRecord() = delete;

    // Early levels restart their music; late levels keep one track running
    // from level to level. A story level plays no level music.
    static void PlayMusicFor(int level);
    // "play_level" with the level (or "cutscene_<n>" for a story level), and
    // the milestone events the player has not had yet.
    static void LogStart(bool isStoryLevel, int level, int cutSceneIndex);
    static void LogAbandoned(int level);
};

}  // namespace ph
