#pragma once

#include <filesystem>
#include <string>

#include "Signal.h"

// Writes `signal` (mono, 22050 Hz) as an Ogg Vorbis file of `quality` (-0.1..1).
bool WriteOggVorbis(const std::filesystem::path& file, const Signal& signal, float quality,
                    std::string& error);
// Decodes an Ogg Vorbis file back, to check what the game will hear.
bool ReadOggVorbis(const std::filesystem::path& file, Signal& out, int& rate, std::string& error);
