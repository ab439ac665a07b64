#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TestPaths.h"

namespace ph::test {
namespace {

struct Counts {
    int red = 0, blue = 0, yellow = 0;
};

// How many pixels of the picture are pure red, blue and yellow (the test
// figure's body in its two skins, and its hat).
bool CountColours(const std::filesystem::path& file, Counts& out) {
    SDL_Surface* png = IMG_Load(file.string().c_str());
    if (!png) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(png);
    if (!rgba) return false;
    for (int y = 0; y < rgba->h; y += 4) {
        for (int x = 0; x < rgba->w; x += 4) {
            const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
            const bool r = p[0] > 240, g = p[1] > 240, b = p[2] > 240;
            const bool r0 = p[0] < 15, g0 = p[1] < 15, b0 = p[2] < 15;
            out.red += r && g0 && b0;
            out.blue += r0 && g0 && b;
            out.yellow += r && g && b0;
        }
    }
    SDL_FreeSurface(rgba);
    return true;
}

class SkeletonPreviewTest : public ::testing::Test {
  protected:
    TempDir dir;

    int Run(const std::string& args, const std::filesystem::path& file) {
        std::string command = std::string(PINHAVEN_BINARY) + " --headless --assets " +
                              (FixturesRoot() / "skeleton").string() + " --data-dir " +
                              (dir.path() / "data").string() + " " + args + " --screenshot " +
                              file.string() + " --after 0.25 2>/dev/null";
        return std::system(command.c_str());
    }
};

// The preview draws the named skeleton in the skins and hat asked for.
TEST_F(SkeletonPreviewTest, DrawsTheSkeletonInTheSkinAsked) {
    auto plain = dir.path() / "plain.png";
    ASSERT_EQ(Run("--preview-skeleton skeletons/test/figure --animation wave", plain), 0);
    Counts a;
    ASSERT_TRUE(CountColours(plain, a));
    EXPECT_GT(a.red, 500);
    EXPECT_EQ(a.blue, 0);

    // A character template, a skin and a hat sprite named in one list.
    auto dressed = dir.path() / "dressed.png";
    ASSERT_EQ(Run("--preview-skeleton test --animation curves --skin blue,hat_1", dressed), 0);
    Counts b;
    ASSERT_TRUE(CountColours(dressed, b));
    EXPECT_GT(b.blue, 500);
    EXPECT_EQ(b.red, 0);
    EXPECT_GT(b.yellow, 50);
}

// Names that do not exist fail the command and save nothing.
TEST_F(SkeletonPreviewTest, UnknownNamesFail) {
    for (const char* args :
         {"--preview-skeleton skeletons/test/figure --animation dance",
          "--preview-skeleton skeletons/test/figure --skin green", "--preview-skeleton nobody"}) {
        auto file = dir.path() / "none.png";
        EXPECT_NE(Run(args, file), 0) << args;
        EXPECT_FALSE(std::filesystem::exists(file)) << args;
    }
}

}  // namespace
}  // namespace ph::test
