/*
 * Opens fonts on demand and caches them by pixel size and weight. Font() starts SDL_ttf through
 * Init(), then finds the file with Locate(). The library owns the fonts, so pointers it returned
 * are invalid after Clear().
 */
#include "platform/ui/FontLibrary.h"

#include <SDL_ttf.h>

#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"

namespace ph {

FontLibrary& FontLibrary::Get() {
    static FontLibrary library;
    return library;
}

FontLibrary::~FontLibrary() {
    Clear();
}

bool FontLibrary::Init() {
    // The first outcome is final: after a failed start, later calls return false without retrying
    // or logging again.
    if (initTried_) return ready_;
    initTried_ = true;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Error(std::string("Text cannot be drawn: SDL_ttf does not start: ") + TTF_GetError());
        return false;
    }
    ready_ = true;
    return true;
}

std::filesystem::path FontLibrary::Locate(bool bold) {
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    // With an error code, an unreadable path counts as absent instead of throwing.
    std::error_code ec;
    for (const auto& root : AssetDatabase::Get().roots()) {
        auto candidate = root / "fonts" / file;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    for (const char* dir :
         {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF"}) {
        auto candidate = std::filesystem::path(dir) / file;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

TTF_Font* FontLibrary::Font(int pixelSize, bool bold) {
    if (pixelSize <= 0 || !Init()) return nullptr;
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    std::filesystem::path path = Locate(bold);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.string().c_str(), pixelSize);
    if (!font) {
        // One flag per weight, so a missing bold font does not silence the report for the regular
        // one. Failures are not cached, so the next request tries to open the file again.
        bool& reported = reportedMissing_[bold ? 1 : 0];
        if (!reported) {
            reported = true;
            Log::Error(std::string("Font ") + (bold ? "DejaVu Sans Bold" : "DejaVu Sans") +
                       " cannot be opened (install fonts-dejavu-core): " +
                       (path.empty() ? std::string("not found") : std::string(TTF_GetError())));
        }
        return nullptr;
    }
    fonts_[key] = font;
    return font;
}

void FontLibrary::Clear() {
    // Once SDL_ttf has shut down, closing a font is no longer valid, so the pointers are only
    // forgotten.
    if (TTF_WasInit() == 0) {
        fonts_.clear();
        return;
    }
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
}

}  // namespace ph
