#pragma once

#include "platform/scene/Component.h"

namespace ph {

// Starts the social network's app events once per run: the launch
// (app-activation) signal, and advertiser tracking declared enabled. While
// the social SDK covers the game it pauses it (time scale 0) and resumes it
// (time scale 1) when the game shows again. Nothing the social SDK throws
// reaches the game. The first controller is `instance` and lives for the
// whole run; a later one removes its own object.
class SocialEventsController : public Component {
  public:
    static SocialEventsController* instance();

    void InitCallback();
    void OnHideGame(bool isGameShown);

    void OnCreate() override;
};

}  // namespace ph
