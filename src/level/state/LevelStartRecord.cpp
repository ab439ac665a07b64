/*
 * Picks the music from the level number and sends the analytics of starting and quitting a level.
 * The milestone events depend on a mark kept in UserData, which LogStart reads and raises.
 */
#include "level/state/LevelStartRecord.h"

#include <string>

#include "foundation/progress/UserData.h"
#include "foundation/sound/SoundIndex.h"
#include "foundation/sound/SoundManager.h"
#include "platform/services/AttributionClient.h"
#include "services/analytics/AnalyticsEvents.h"

namespace ph {
namespace {

constexpr int kFirstLateLevel = 26;
constexpr int kMilestones[] = {5, 10, 18, 25, 35};

}  // namespace

void LevelStartRecord::PlayMusicFor(int level) {
    SoundManager* sound = SoundManager::instance;
    if (!sound) return;
    if (level < kFirstLateLevel) {
        sound->PlayMusic(MusicTrack::levelsBelow26);
    } else if (!sound->IsSameMusic(MusicTrack::levelsFrom26AndFinishScenes)) {
        sound->PlayMusic(MusicTrack::levelsFrom26AndFinishScenes);
    }
}

void LevelStartRecord::LogStart(bool isStoryLevel, int level, int cutSceneIndex) {
    // A story level goes into "play_level" under its cut-scene index, but the milestones below
    // still compare `level`.
    const std::string analyticsLevel =
        isStoryLevel ? "cutscene_" + std::to_string(cutSceneIndex) : std::to_string(level);
    AnalyticsEvents::LogEvent("play_level", "level", analyticsLevel);

    for (int milestone : kMilestones) {
        // The mark keeps the last milestone sent. With a mark of 10, levels 5 and 10 send nothing
        // more, while level 18 sends "play_level_18" and moves the mark to 18.
        if (level != milestone || UserData::lastLevelEventLogged() >= milestone) continue;
        UserData::lastLevelEventLogged(milestone);
        const std::string name = "play_level_" + std::to_string(milestone);
        AnalyticsEvents::LogEvent(name);
        AttributionClient::Current().SendEvent(name);
    }
}

void LevelStartRecord::LogAbandoned(int level) {
    AnalyticsEvents::LogEvent("abandoned_level", "level", std::to_string(level));
}

}  // namespace ph
