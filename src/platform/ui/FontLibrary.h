#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace ph {

// Opens the game's fonts (DejaVu Sans and DejaVu Sans Bold) once per size.
// They are looked for in assets/fonts, then where fonts-dejavu-core puts them
// (/usr/share/fonts/truetype/dejavu). A missing font is logged once and text
// then draws nothing.
class FontLibrary {
  public:
    static FontLibrary& Get();
    // Null when the font cannot be opened.
    TTF_Font* Font(int pixelSize, bool bold);
    // Closes every font (SDL_ttf stays initialised).
    void Clear();
    static std::filesystem::path Locate(bool bold);

  private:
    FontLibrary() = default;
    ~FontLibrary();
    bool Init();
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    bool initTried_ = false;
    bool ready_ = false;
    bool reportedMissing_[2] = {false, false};
};

}  // namespace ph
