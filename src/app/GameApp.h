#pragma once

#include "platform/app/LaunchOptions.h"

namespace ph {

// Starts the game as the command line asks; returns the process exit code.
int RunGame(const LaunchOptions& options);

}  // namespace ph
