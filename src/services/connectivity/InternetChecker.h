#pragma once

#include "platform/scene/Component.h"

namespace ph {

// The connectivity check of a scene: when the scene starts and the remote
// switch "enable_check_internet" is on (off until the remote configuration
// has applied it this launch), a network that is not reachable opens the
// first child, the blocking no-connection popup. Its retry button calls
// OnTryAgain, which loads the current scene again, so the check repeats
// until there is a connection (or the switch is off).
class InternetChecker : public Component {
  public:
    void OnTryAgain();

    void OnStart() override;
};

}  // namespace ph
