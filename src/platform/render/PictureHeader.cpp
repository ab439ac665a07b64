/*
 * Finds a picture's size from its raw bytes without decoding it, then judges that size against
 * AssetLimits. ReadPng takes two fixed fields; ReadSvg checks the text's length and number count,
 * cuts out the opening svg tag and passes its attributes through Attribute and Length, turning to
 * the viewBox for a side they do not give. Both readers write `out` just before returning true, so
 * a failed read leaves it as it was. FitsAt then works on the stored size, and is where a PNG of
 * zero width or height is refused.
 */
#include "platform/render/PictureHeader.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/assets/AssetLimits.h"

namespace ph {
namespace {

// The caller must have checked that four bytes exist from `at`. The cast through unsigned char
// stops a byte of 0x80 or more from being sign-extended; bytes 00 00 04 38 give 4 * 256 + 56 =
// 1080.
unsigned long BigEndian32(std::string_view b, size_t at) {
    auto byte = [&](size_t i) {
        return static_cast<unsigned long>(static_cast<unsigned char>(b[at + i]));
    };
    return (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
}

// The value of attribute `name` in the tag text `tag`, if present.
std::optional<std::string> Attribute(std::string_view tag, std::string_view name) {
    size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        // A match counts only after white space and before an equals sign, so looking for width in
        // stroke-width="2" width="64" passes over the first and returns 64.
        bool startsWord = pos > 0 && std::isspace(static_cast<unsigned char>(tag[pos - 1]));
        size_t at = pos + name.size();
        while (at < tag.size() && std::isspace(static_cast<unsigned char>(tag[at]))) ++at;
        if (startsWord && at < tag.size() && tag[at] == '=') {
            ++at;
            while (at < tag.size() && std::isspace(static_cast<unsigned char>(tag[at]))) ++at;
            if (at < tag.size() && (tag[at] == '"' || tag[at] == '\'')) {
                size_t end = tag.find(tag[at], at + 1);
                if (end == std::string_view::npos) return std::nullopt;
                return std::string(tag.substr(at + 1, end - at - 1));
            }
        }
        pos = at;
    }
    return std::nullopt;
}

// A length in pixels; empty when missing, a percentage or unreadable.
std::optional<double> Length(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const char* start = text->c_str();
    char* end = nullptr;
    // strtod leaves `end` at the first character it did not use, so "72pt" splits into 72 and "pt"
    // and gives 72 * 96 / 72 = 96 pixels. Negative lengths pass here; ReadSvg refuses them.
    double v = std::strtod(start, &end);
    if (end == start || !std::isfinite(v)) return std::nullopt;
    std::string unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
    constexpr double kDpi = 96.0;
    if (unit.empty() || unit == "px") return v;
    if (unit == "pt") return v * kDpi / 72.0;
    if (unit == "pc") return v * kDpi / 6.0;
    if (unit == "mm") return v * kDpi / 25.4;
    if (unit == "cm") return v * kDpi / 2.54;
    if (unit == "in") return v * kDpi;
    if (unit == "em" || unit == "ex") return v * 16.0;  // at least the rasteriser's font size
    if (unit == "%") return std::nullopt;               // of the viewBox
    return v;  // the rasteriser reads any other unit as pixels
}

// Counts runs of digits, where a point continues a run already begun: "10 20.5" is 2. An exponent
// starts a new run, so "1e5" counts as 2.
int CountNumbers(std::string_view text) {
    int count = 0;
    bool inNumber = false;
    for (char ch : text) {
        bool digit = std::isdigit(static_cast<unsigned char>(ch)) != 0;
        if (digit && !inNumber) ++count;
        inNumber = digit || (inNumber && ch == '.');
    }
    return count;
}

std::string Number(double v) {
    char text[32];
    // Whole digits only, without the six decimals std::to_string would add; snprintf cuts longer
    // text to fit the array.
    std::snprintf(text, sizeof text, "%.0f", v);
    return text;
}

}  // namespace

bool PictureHeader::ReadPng(std::string_view bytes, PictureHeader& out, std::string& error) {
    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    // 24 bytes cover the signature (8), the chunk's length (4) and type (4), then width and height
    // (4 each), so the reads at 16 and 20 stay in bounds.
    if (bytes.size() < 24 || bytes.substr(0, 8) != std::string_view(kSignature, 8) ||
        bytes.substr(12, 4) != "IHDR") {
        error = "not a PNG file (no PNG header)";
        return false;
    }
    out.width = static_cast<double>(BigEndian32(bytes, 16));
    out.height = static_cast<double>(BigEndian32(bytes, 20));
    return true;
}

bool PictureHeader::ReadSvg(std::string_view text, PictureHeader& out, std::string& error) {
    using L = AssetLimits;
    if (text.size() > L::kMaxSvgBytes) {
        error = std::to_string(text.size()) + " bytes, more than the " +
                std::to_string(L::kMaxSvgBytes) + " an SVG may have";
        return false;
    }
    if (int numbers = CountNumbers(text); numbers > L::kMaxSvgNumbers) {
        error = std::to_string(numbers) + " numbers, more than the " +
                std::to_string(L::kMaxSvgNumbers) + " an SVG may have";
        return false;
    }
    size_t start = text.find("<svg");
    size_t end = start == std::string_view::npos ? start : text.find('>', start);
    if (end == std::string_view::npos) {
        error = "no <svg> element";
        return false;
    }
    std::string_view tag = text.substr(start, end - start);
    std::optional<double> w = Length(Attribute(tag, "width"));
    std::optional<double> h = Length(Attribute(tag, "height"));
    if (!w || !h) {
        double box[4] = {0, 0, 0, 0};
        std::optional<std::string> viewBox = Attribute(tag, "viewBox");
        if (viewBox) {
            std::string spaced = *viewBox;
            // The sscanf format below matches white space but no commas, and a viewBox may use
            // either: "0,0,64,32" becomes "0 0 64 32".
            for (char& ch : spaced) ch = ch == ',' ? ' ' : ch;
            if (std::sscanf(spaced.c_str(), "%lf %lf %lf %lf", &box[0], &box[1], &box[2],
                            &box[3]) != 4) {
                viewBox.reset();
            }
        }
        if (!viewBox) {
            error = "the <svg> element declares no size (width and height, or a viewBox)";
            return false;
        }
        // Only the missing side comes from the viewBox: width="50" with viewBox="0 0 100 200"
        // gives 50 by 200.
        if (!w) w = box[2];
        if (!h) h = box[3];
    }
    if (!std::isfinite(*w) || !std::isfinite(*h) || *w <= 0 || *h <= 0) {
        error = "the <svg> element declares no positive size";
        return false;
    }
    out.width = *w;
    out.height = *h;
    return true;
}

bool PictureHeader::FitsAt(double scale, std::string& error) const {
    using L = AssetLimits;
    // Partial pixels round up: 10.2 at scale 2 is 20.4, so 21. Staying in double lets w * h pass
    // the int range without overflowing before it is compared.
    double w = std::ceil(width * scale);
    double h = std::ceil(height * scale);
    if (w > L::kMaxPictureSide || h > L::kMaxPictureSide || w * h > L::kMaxPicturePixels) {
        error = "the picture is " + Number(w) + "x" + Number(h) + " pixels" +
                (scale != 1.0 ? " at its rasterScale" : "") + ", more than the " +
                std::to_string(L::kMaxPictureSide) + " a side or " +
                std::to_string(L::kMaxPicturePixels) + " in all a sprite may have";
        return false;
    }
    if (w < 1 || h < 1) {
        error = "the picture has no pixels";
        return false;
    }
    return true;
}

}  // namespace ph
