/*
 * Turns a sprite name into a Sprite: LoadSpriteAsset, registered with AssetDatabase, finds the
 * picture, reads its optional settings and checks its size before decoding. An SVG whose size
 * ReadSvgSize can read gets a deferred bitmap that calls LoadFile later; any other picture goes
 * through LoadFile at once. Two sizes travel side by side: the bitmap's pixels, which rasterScale
 * changes, and the natural size, which stays in design pixels and becomes the sprite's native
 * size. Errors pass up as text, except in the deferred case, where they are logged.
 */
#include "platform/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/JsonText.h"
#include "platform/log/Log.h"
#include "platform/reflection/JsonNumber.h"
#include "platform/render/PictureHeader.h"

namespace ph {
namespace {

// These defaults hold for each key the settings file leaves out, and for a sprite that has no such
// file.
struct SpriteSettings {
    float pixelsPerUnit = 100.0f;
    Vec2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    float rasterScale = 1.0f;
};

// Largest |value| of a pivot or border number.
constexpr float kLargestSetting = 1.0e5f;

// Needs exactly `count` entries. A failure part way leaves the earlier ones written to `out`, so
// callers read into a local array and copy it only on success.
bool ReadNumbers(const nlohmann::json& v, size_t count, float* out) {
    if (!v.is_array() || v.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!JsonToFloatIn(v[i], -kLargestSetting, kLargestSetting, out[i])) return false;
    }
    return true;
}

// An empty file succeeds with an empty string: copying no characters marks the string stream as
// failed, not `in`. Binary mode keeps the picture's bytes unchanged.
bool ReadFileBytes(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return !in.bad();
}

// name.sprite.json, when there is one.
bool ReadSettings(const std::string& name, SpriteSettings& s, std::string& error) {
    AssetDatabase& db = AssetDatabase::Get();
    // Having no settings file is normal and counts as success, with `s` untouched.
    if (!db.Locate(name, ".sprite.json")) return true;
    std::string text;
    std::string readError;
    if (!db.ReadText(name, ".sprite.json", text, &readError)) {
        error = readError;
        return false;
    }
    const std::string file = name + ".sprite.json";
    nlohmann::json doc;
    std::string why;
    if (!ParseJsonText(text, doc, why)) {
        error = file + ": " + why;
        return false;
    }
    if (!doc.is_object()) {
        error = file + ": not a JSON object";
        return false;
    }
    // One unknown key or wrong value refuses the whole sprite, so a misspelt key is reported
    // instead of leaving its default silently in place.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& v = it.value();
        bool ok = true;
        if (key == "pixelsPerUnit") {
            ok = JsonToFloatIn(v, 1e-2f, kLargestSetting, s.pixelsPerUnit);
        } else if (key == "rasterScale") {
            // The lower bound keeps the scale above zero, because LoadFile divides a PNG's size by
            // it.
            ok = JsonToFloatIn(v, 1e-2f, 8.0f, s.rasterScale);
        } else if (key == "pivot") {
            float p[2];
            ok = ReadNumbers(v, 2, p);
            if (ok) s.pivot = {p[0], p[1]};
        } else if (key == "border") {
            float b[4];
            // Border widths may not be negative, though ReadNumbers lets negative numbers through
            // for the pivot's sake.
            ok = ReadNumbers(v, 4, b) && b[0] >= 0 && b[1] >= 0 && b[2] >= 0 && b[3] >= 0;
            if (ok) s.border = {b[0], b[1], b[2], b[3]};
        } else {
            error = file + ": " + key + ": unknown key";
            return false;
        }
        if (!ok) {
            error = file + ": " + key + ": wrong value";
            return false;
        }
    }
    return true;
}

// The declared size (and an SVG's complexity) checked against the limits
// before anything decodes or rasterises the picture.
bool PictureFits(const std::filesystem::path& file, const std::string& bytes, bool svg,
                 float rasterScale, std::string& error) {
    PictureHeader header;
    std::string why;
    bool fits = svg ? PictureHeader::ReadSvg(bytes, header, why)
                    : PictureHeader::ReadPng(bytes, header, why);
    // LoadFile rasterises an SVG at its own size first, even for a smaller scale, so a rasterScale
    // of 0.5 is still checked at 1. A PNG is decoded at its stored size whatever the scale.
    if (fits) fits = header.FitsAt(svg ? std::max(1.0f, rasterScale) : 1.0, why);
    if (!fits) error = file.filename().string() + ": " + why;
    return fits;
}

// Returns a surface the caller takes over, or null with `error` set. `natural` receives the size
// in design pixels, which can differ from the surface's own.
SDL_Surface* LoadFile(const std::filesystem::path& file, bool svg, float rasterScale, Vec2& natural,
                      std::string& error) {
    std::string bytes;
    if (!ReadFileBytes(file, bytes)) {
        error = "cannot read " + file.string();
        return nullptr;
    }
    if (!PictureFits(file, bytes, svg, rasterScale, error)) return nullptr;
    std::string why;
    // The stream reads straight from `bytes` without copying, so `bytes` must outlive it.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = "cannot read " + file.string();
        return nullptr;
    }
    // The 1 makes SDL_image close the stream, on failure too.
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        error =
            file.filename().string() + " is not a picture SDL_image can read: " + IMG_GetError();
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    if (!svg) {
        // A PNG's pixels are taken as already scaled: 200 pixels wide at rasterScale 2 is 100
        // design pixels.
        natural = {surface->w / rasterScale, surface->h / rasterScale};
        return surface;
    }
    // An SVG's own size is in design pixels; rasterise it finer when asked.
    natural = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
    if (std::fabs(rasterScale - 1.0f) < 1e-3f) return surface;
    int w = static_cast<int>(std::lround(surface->w * rasterScale));
    int h = static_cast<int>(std::lround(surface->h * rasterScale));
    // The first surface served to learn the size, now kept in `natural`, w and h. Freeing it here
    // avoids holding both pictures in memory.
    SDL_FreeSurface(surface);
    // Checked again because PictureFits used the size the file declares, while this is the size
    // the rasteriser really gave.
    if (!PictureHeader{natural.x, natural.y}.FitsAt(rasterScale, why)) {
        error = file.filename().string() + ": " + why;
        return nullptr;
    }
    rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = "cannot read " + file.string();
        return nullptr;
    }
    surface = IMG_LoadSizedSVG_RW(rw, w, h);
    // IMG_LoadSizedSVG_RW has no flag to close the stream, unlike IMG_Load_RW, so it is closed
    // here.
    SDL_RWclose(rw);
    if (!surface) error = file.filename().string() + ": " + IMG_GetError();
    return surface;
}

// The size an SVG rasterises at, read from its root element's width and
// height when both are plain whole numbers (design pixels), as every sprite of
// the game has them. False when they are not: the SVG is then rasterised at
// once to learn its size.
bool ReadSvgSize(const std::filesystem::path& file, int& width, int& height) {
    constexpr size_t kHead = 4096;  // the root element's attributes come first
    std::ifstream in(file, std::ios::binary);
    std::string head(kHead, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    size_t open = head.find("<svg");
    size_t close = open == std::string::npos ? open : head.find('>', open);
    if (close == std::string::npos) return false;
    const std::string tag = head.substr(open, close - open);
    auto number = [&tag](const char* attribute, int& out) {
        size_t at = tag.find(attribute);
        if (at == std::string::npos) return false;
        at += std::char_traits<char>::length(attribute);
        size_t end = tag.find('"', at);
        // At most five digits are taken, so the value stays within 99999 and cannot overflow an
        // int. The searched text starts with a space and ends with the opening quote, so
        // stroke-width="2" does not match.
        if (end == std::string::npos || end == at || end - at > 5) return false;
        int value = 0;
        for (size_t i = at; i < end; ++i) {
            if (tag[i] < '0' || tag[i] > '9') return false;
            value = value * 10 + (tag[i] - '0');
        }
        out = value;
        return value > 0;
    };
    return number(" width=\"", width) && number(" height=\"", height);
}

std::string BaseName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// An SVG is preferred when both it and a PNG of the same name exist. Settings are read before the
// picture, since rasterScale decides the size that is checked.
std::shared_ptr<void> LoadSpriteAsset(const std::string& name, std::string& error) {
    AssetDatabase& db = AssetDatabase::Get();
    bool svg = true;
    auto file = db.Locate(name, ".svg");
    if (!file) {
        svg = false;
        file = db.Locate(name, ".png");
    }
    if (!file) {
        error = "no sprite " + name + ".svg or " + name + ".png";
        return nullptr;
    }
    SpriteSettings settings;
    if (!ReadSettings(name, settings, error)) return nullptr;
    int svgWidth = 0, svgHeight = 0;
    if (svg && ReadSvgSize(*file, svgWidth, svgHeight)) {
        // Refused now, not when first drawn: a level that cannot show its
        // sprite is refused whole.
        std::string bytes;
        if (!ReadFileBytes(*file, bytes)) {
            error = "cannot read " + file->string();
            return nullptr;
        }
        if (!PictureFits(*file, bytes, true, settings.rasterScale, error)) return nullptr;
        // Rasterised when first drawn, exactly as below but later.
        const float scale = settings.rasterScale;
        // The tolerance and rounding must stay the same as in LoadFile, or the size promised here
        // would differ from the surface made later. A width of 33 at scale 1.5 is 49.5, which
        // lround makes 50 in both.
        const bool scaled = std::fabs(scale - 1.0f) >= 1e-3f;
        const int w = scaled ? static_cast<int>(std::lround(svgWidth * scale)) : svgWidth;
        const int h = scaled ? static_cast<int>(std::lround(svgHeight * scale)) : svgHeight;
        // The callback runs after this function has returned, so it captures copies, not
        // references. It reads the file again, and since there is no caller left to take an error,
        // it logs the reason and returns null.
        std::shared_ptr<Bitmap> bitmap =
            Bitmap::Deferred(w, h, [path = *file, scale, name]() -> SDL_Surface* {
                Vec2 natural;
                std::string why;
                SDL_Surface* surface = LoadFile(path, true, scale, natural, why);
                if (!surface) Log::Error("Sprite " + name + ": " + why);
                return surface;
            });
        Vec2 natural{static_cast<float>(svgWidth), static_cast<float>(svgHeight)};
        return std::make_shared<Sprite>(BaseName(name), name, std::move(bitmap), natural,
                                        settings.pixelsPerUnit, settings.pivot, settings.border);
    }
    // PNGs, and SVGs without plain whole-number sizes, are decoded now because the natural size is
    // known only from the surface.
    Vec2 natural;
    SDL_Surface* surface = LoadFile(*file, svg, settings.rasterScale, natural, error);
    if (!surface) return nullptr;
    std::shared_ptr<Bitmap> bitmap = Bitmap::FromSurface(surface);
    if (!bitmap) {
        error = name + ": the picture cannot be converted to RGBA";
        return nullptr;
    }
    return std::make_shared<Sprite>(BaseName(name), name, std::move(bitmap), natural,
                                    settings.pixelsPerUnit, settings.pivot, settings.border);
}

// Initialising this constant registers the loader at program start, so no explicit setup call is
// needed.
[[maybe_unused]] const bool kRegistered = [] {
    AssetDatabase::Get().RegisterLoader(typeid(Sprite), &LoadSpriteAsset);
    return true;
}();

}  // namespace

// A pixelsPerUnit of zero, below zero or NaN fails the comparison and becomes 100, so the stored
// value is always positive.
Sprite::Sprite(std::string name, std::string path, std::shared_ptr<Bitmap> bitmap, Vec2 nativeSize,
               float pixelsPerUnit, Vec2 pivot, SpriteBorder border)
    : name_(std::move(name)),
      path_(std::move(path)),
      bitmap_(std::move(bitmap)),
      nativeSize_(nativeSize),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f),
      pivot_(pivot),
      border_(border) {}

std::shared_ptr<Sprite> Sprite::FromBitmap(std::string name, std::shared_ptr<Bitmap> bitmap,
                                           float pixelsPerUnit) {
    if (!bitmap) return nullptr;
    // The size is read before the bitmap is moved from below. One bitmap pixel counts as one
    // design pixel, and the name doubles as the path.
    Vec2 size{static_cast<float>(bitmap->width()), static_cast<float>(bitmap->height())};
    return std::make_shared<Sprite>(name, name, std::move(bitmap), size, pixelsPerUnit,
                                    Vec2{0.5f, 0.5f}, SpriteBorder{});
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path, std::string* error) {
    return AssetDatabase::Get().Load<Sprite>(path, error);
}

}  // namespace ph
