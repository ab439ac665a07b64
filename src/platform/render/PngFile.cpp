/*
 * Saves an SDL surface through a stream it opens and closes itself, reporting the first failure as
 * the reason.
 */
#include "platform/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

namespace ph {

bool WritePngFile(SDL_Surface* surface, const std::filesystem::path& file, std::string& error) {
    SDL_RWops* out = SDL_RWFromFile(file.string().c_str(), "wb");
    if (!out) {
        error = "cannot write " + file.string() + ": " + SDL_GetError();
        return false;
    }
    // The 0 keeps SDL_image from closing the stream, so the close below can be checked; the reason
    // is copied before that call can replace it.
    bool written = IMG_SavePNG_RW(surface, out, 0) == 0;
    std::string why = written ? std::string() : IMG_GetError();
    // Closing flushes what is still buffered: a full disk shows here.
    if (SDL_RWclose(out) != 0 && written) {
        written = false;
        why = SDL_GetError();
    }
    if (!written) error = "cannot write " + file.string() + ": " + why;
    return written;
}

}  // namespace ph
