#pragma once

namespace ph {

// The one list of what each index of the sound manager's clip lists plays
// (SoundManager::listAudios and listMusics, authored in that order). Game code
// names these, never a bare number.
struct SoundEffect {
    enum : int {
        click = 0,
        coin = 1,
        item = 2,
        bomb = 3,
        fireMeetsWater = 4,
        campfire = 5,
        blockedPin = 6,
        pinPulled = 7,
    };
};

struct MusicTrack {
    enum : int {
        cutScenes = 0,
        home = 1,
        levelsBelow26 = 2,
        skinPopupAndRoomView = 3,
        levelsFrom26AndFinishScenes = 4,
    };
};

}  // namespace ph
