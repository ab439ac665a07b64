#pragma once

#include <filesystem>
#include <string>

struct SDL_Surface;

namespace ph {

// Writes `surface` as a PNG file. Success means every byte reached the file:
// a full disk (or /dev/full) fails when the file is closed, and that failure
// is reported, not taken for a written picture.
bool WritePngFile(SDL_Surface* surface, const std::filesystem::path& file, std::string& error);

}  // namespace ph
