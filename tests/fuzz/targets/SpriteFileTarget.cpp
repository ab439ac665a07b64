#include "fuzz/FuzzTargets.h"
#include "fuzz/targets/FuzzWorld.h"

#include "platform/render/Sprite.h"

namespace ph::fuzz {

// The input is a sprite file: an SVG when it starts with "<", else a PNG.
int SpriteFile(const std::uint8_t* data, std::size_t size) {
    FuzzWorld& world = FuzzWorld::Get();
    world.Reset();
    bool svg = size > 0 && data[0] == '<';
    std::filesystem::remove(world.scratch() / "fuzz/sprite.svg");
    std::filesystem::remove(world.scratch() / "fuzz/sprite.png");
    world.Write(svg ? "fuzz/sprite.svg" : "fuzz/sprite.png",
                {reinterpret_cast<const char*>(data), size});
    std::string error;
    Sprite::Load("fuzz/sprite", &error);
    return 0;
}

}  // namespace ph::fuzz
