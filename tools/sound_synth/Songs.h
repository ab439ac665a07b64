#pragma once

#include <string>
#include <vector>

#include "Song.h"

// The game's five music loops, written down; false (with `error`) when a bar
// of a melody does not add up.
bool BuildSongs(std::vector<Song>& songs, std::string& error);
