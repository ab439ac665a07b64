/*
 * Writes asset files whose size, nesting or declared dimensions are extreme, building their text
 * by repetition. Some are large in themselves; others are small and only grow when the templates
 * they name are expanded. All of them go under the one root given by the caller.
 */
#include "support/HostileAssets.h"

#include <fstream>
#include <string>

namespace ph::test {
namespace {

// The parent directories are made first because an ofstream does not create them. Binary mode
// keeps line-end bytes as they are, which the PNG signature depends on.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The final size is known, so one reservation avoids regrowing the string over a million appends.
// `times` must not be negative, as the cast would turn it into a huge size.
std::string Repeat(const std::string& part, int times) {
    std::string out;
    out.reserve(part.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

std::string PlaceTemplate(const std::string& name) {
    return "{ \"template\": \"" + name + "\" }";
}

}  // namespace

void WriteBigHostileAssets(const std::filesystem::path& root) {
    // 30,000 nested children (780 KB).
    Write(root / "maps/deep_children.json",
          "{\"kind\":\"template\",\"root\":" + Repeat("{\"name\":\"a\",\"children\":[", 30000) +
              "{\"name\":\"leaf\"}" + Repeat("]}", 30000) + "}");
    // 1,000,000 nested "[" inside a field (2 MB).
    Write(root / "maps/deep_brackets.json",
          "{\"kind\":\"template\",\"root\":{\"name\":\"a\",\"components\":[{\"type\":"
          "\"SpriteRenderer\",\"fields\":{\"sortingOrder\":" +
              Repeat("[", 1000000) + Repeat("]", 1000000) + "}}]}}");
    // A chain of 10,000 templates, each placing the next.
    for (int i = 0; i < 10000; ++i) {
        // The last file, chain_9999, gets an empty string here, so the chain ends without naming a
        // template that is not written.
        std::string next =
            i + 1 < 10000 ? "," + PlaceTemplate("maps/chain_" + std::to_string(i + 1)) : "";
        Write(root / ("maps/chain_" + std::to_string(i) + ".json"),
              "{\"kind\":\"template\",\"root\":{\"name\":\"t\",\"children\":[{\"name\":\"x\"}" +
                  next + "]}}");
    }
    // 26 small templates that each place the next twice (2^26 objects).
    for (int i = 0; i < 26; ++i) {
        // Level i contributes 2^i objects, so the 26 levels add up to 2^26 - 1. For the last level
        // this text is built but not used, so nothing refers to doubling_26.
        std::string next = PlaceTemplate("maps/doubling_" + std::to_string(i + 1));
        Write(root / ("maps/doubling_" + std::to_string(i) + ".json"),
              "{\"kind\":\"template\",\"root\":{\"name\":\"d\"" +
                  (i + 1 < 26 ? ",\"children\":[" + next + "," + next + "]" : std::string()) +
                  "}}");
    }
    // Ten templates of six nested objects each, placed in one another: each
    // file is shallow, the built tree is 60 deep.
    for (int i = 0; i < 10; ++i) {
        std::string inner = i + 1 < 10 ? PlaceTemplate("maps/tall_" + std::to_string(i + 1))
                                       : std::string("{\"name\":\"top\"}");
        Write(root / ("maps/tall_" + std::to_string(i) + ".json"),
              "{\"kind\":\"template\",\"root\":" + Repeat("{\"name\":\"s\",\"children\":[", 5) +
                  inner + Repeat("]}", 5) + "}");
    }
    // A template of 2,000 objects placed 11 times.
    Write(root / "maps/wide_part.json",
          "{\"kind\":\"template\",\"root\":{\"name\":\"w\",\"children\":[" +
              Repeat("{\"name\":\"x\"},", 1998) + "{\"name\":\"x\"}]}}");
    // A part is a root with 1,999 children, so eleven of them hold 22,000 objects. The last
    // placement stands outside the repeat so that no comma trails in the JSON array.
    Write(root / "maps/wide.json",
          "{\"kind\":\"template\",\"root\":{\"name\":\"w\",\"children\":[" +
              Repeat(PlaceTemplate("maps/wide_part") + ",", 10) + PlaceTemplate("maps/wide_part") +
              "]}}");
    // 200,000 path segments.
    Write(root / "sprites/many_segments.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\"><path d=\"M0 0" +
              Repeat("l1 1", 200000) + "\"/></svg>");
    // A PNG header declaring 100,000 x 100,000 pixels.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0",
                    29);
    // The header string is built with an explicit length because it holds zero bytes, at which a
    // plain C string would end. The 64 zeros after it are far less data than the declared size
    // would need.
    Write(root / "sprites/huge.png", png + std::string(64, '\0'));
}

}  // namespace ph::test
