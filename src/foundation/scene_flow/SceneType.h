#pragma once

namespace ph {

// The build index of each of the game's scenes (the order of the "scenes"
// list in ProjectSettings.json).
class SceneType {
  public:
    static constexpr int splash = 0;
    static constexpr int loading = 1;
    static constexpr int home = 2;
    static constexpr int play = 3;
    static constexpr int cutscene = 4;
    static constexpr int finishscene = 5;
};

}  // namespace ph
