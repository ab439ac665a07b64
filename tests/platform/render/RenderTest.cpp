#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/app/HeadlessHarness.h"
#include "platform/render/Camera.h"
#include "platform/render/Letterbox.h"
#include "platform/render/OffscreenSurface.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "support/CaseNames.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

constexpr Color kSky{0.2f, 0.4f, 0.8f, 1.0f};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kYellow{1, 1, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f &&
           std::abs(a.b - b.b) < 0.03f;
}

std::string Show(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

// A world of plain squares seen by a camera at the origin (100 design pixels
// per unit), drawn into a quarter-size offscreen picture.
class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(harness.LoadScenePath("scenes/empty"));
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->backgroundColor = kSky;
        surface = OffscreenSurface::Create(270, 480);
        ASSERT_NE(surface, nullptr);
    }

    // A one-unit square of one colour.
    SpriteRenderer* Square(const std::string& name, Vec2 at, Color color, int order) {
        SceneObject* o = SceneObject::Create(name);
        o->SetPosition({at.x, at.y, 0});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(Sprite::FromBitmap(name, Bitmap::Solid(100, 100, 0xFFFFFFFFu)));
        r->color = color;
        r->sortingOrder = order;
        return r;
    }

    SceneObject* MakeCanvas(CanvasMode mode, int order) {
        SceneObject* o =
            SceneObject::Create(mode == CanvasMode::Camera ? "CameraCanvas" : "Overlay");
        auto* c = o->AddComponent<Canvas>();
        c->renderMode = mode;
        c->sortingOrder = order;
        if (mode == CanvasMode::Camera) c->SetCamera(camera);
        return o;
    }

    Image* Panel(SceneObject* canvas, Vec2 screenCenter, Vec2 size, Color color) {
        SceneObject* o = SceneObject::Create("Panel", canvas);
        UiRect* r = UiRect::Of(o);
        r->anchorMin = r->anchorMax = {0, 0};
        r->size = size;
        r->SetAnchoredPosition(screenCenter);
        auto* image = o->AddComponent<Image>();
        image->color = color;
        return image;
    }

    Color PixelAtWorld(Vec2 world) {
        Vec2 screen = camera->WorldToScreen(Vec3(world, 0)).xy();
        return PixelAtScreen(screen);
    }
    Color PixelAtScreen(Vec2 screen) {
        Letterbox box = Letterbox::Fit(surface->pixelWidth(), surface->pixelHeight());
        Vec2 p = box.ScreenToPixel(screen);
        return surface->PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    void Draw() {
        harness.Step(1);
        RenderModule::Current()->DrawInto(*surface);
    }

    HeadlessHarness harness{{.extraAssetRoots = {test::FixturesRoot() / "ui"}}};
    Camera* camera = nullptr;
    std::unique_ptr<OffscreenSurface> surface;
};

TEST_F(RenderTest, HeadlessDrawsNothingUntilAScreenshotIsAsked) {
    Square("Red", {0, 0}, kRed, 0);
    harness.Step(10);
    EXPECT_EQ(RenderModule::Current()->framesDrawn(), 0u);

    test::TempDir dir;
    auto file = dir.path() / "shot.png";
    bool done = false, ok = false;
    RenderModule::Current()->RequestScreenshot(file, [&](bool success, const std::string&) {
        done = true;
        ok = success;
    });
    harness.Step(1);
    EXPECT_TRUE(done);
    EXPECT_TRUE(ok);
    EXPECT_EQ(RenderModule::Current()->framesDrawn(), 1u);
    harness.Step(5);
    EXPECT_EQ(RenderModule::Current()->framesDrawn(), 1u);

    // The file is the design resolution, with the square in the middle of the sky.
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(png);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 1080);
    EXPECT_EQ(rgba->h, 1920);
    auto pixel = [&](int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
    };
    EXPECT_TRUE(Near(pixel(540, 960), kRed)) << Show(pixel(540, 960));
    EXPECT_TRUE(Near(pixel(100, 100), kSky)) << Show(pixel(100, 100));
    SDL_FreeSurface(rgba);
}

struct OrderCase {
    const char* what;
    int redOrder;
    int greenOrder;
    Color expected;  // where they overlap
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.what;
}

class SortingOrderTest : public RenderTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SortingOrderTest, HigherSortingOrderIsInFront) {
    const OrderCase& c = GetParam();
    Square("Red", {0, 0}, kRed, c.redOrder);
    Square("Green", {0.5f, 0.0f}, kGreen, c.greenOrder);
    Draw();
    EXPECT_TRUE(Near(PixelAtWorld({-0.3f, 0}), kRed));
    EXPECT_TRUE(Near(PixelAtWorld({0.25f, 0}), c.expected)) << Show(PixelAtWorld({0.25f, 0}));
    EXPECT_TRUE(Near(PixelAtWorld({0.8f, 0}), kGreen));
    EXPECT_TRUE(Near(PixelAtWorld({0, 3}), kSky));
}

INSTANTIATE_TEST_SUITE_P(Orders, SortingOrderTest,
                         ::testing::Values(OrderCase{"green above", 0, 1, kGreen},
                                           OrderCase{"red above", 2, 1, kRed},
                                           OrderCase{"negative orders", -1, -5, kRed}),
                         test::CaseNamedBy<&OrderCase::what>{});

// A canvas bound to the camera sorts among the sprites; an overlay canvas is
// above everything.
TEST_F(RenderTest, CameraCanvasSortsWithSpritesAndOverlayIsOnTop) {
    Square("Low", {-2, 0}, kRed, 1);
    Square("High", {2, 0}, kRed, 5);
    SceneObject* bound = MakeCanvas(CanvasMode::Camera, 3);
    // A band across the middle of the screen, over both squares.
    Panel(bound, {540, 960}, {1000, 60}, kYellow);
    SceneObject* overlay = MakeCanvas(CanvasMode::ScreenOverlay, -100);
    Panel(overlay, {340, 960}, {20, 20}, kWhite);
    Draw();
    EXPECT_TRUE(Near(PixelAtWorld({-2.3f, 0}), kYellow));   // above the order-1 square
    EXPECT_TRUE(Near(PixelAtWorld({2.3f, 0}), kRed));       // below the order-5 square
    EXPECT_TRUE(Near(PixelAtWorld({-2.3f, 0.45f}), kRed));  // the square outside the band
    EXPECT_TRUE(Near(PixelAtScreen({340, 960}), kWhite));   // the overlay, whatever its order

    // The camera canvas fills the view whatever the zoom: the band stays centred.
    camera->orthographicSize = 4.0f;
    camera->object()->SetPosition({1, 1, -10});
    Draw();
    EXPECT_TRUE(Near(PixelAtScreen({200, 960}), kYellow));
}

// A sprite red on its left half and green on its right, mirrored by a flip,
// by a negative scale, or both (which cancel out).
TEST_F(RenderTest, FlipsAndNegativeScalesMirrorThePicture) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 50, 100}, right{50, 0, 50, 100};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    auto sprite = Sprite::FromBitmap("halves", Bitmap::FromSurface(s));
    struct Case {
        bool flipX;
        float scaleX;
        float angle;
        Color leftSide;
    };
    for (Case c : {Case{false, 1, 0, kRed}, Case{true, 1, 0, kGreen}, Case{false, -1, 0, kGreen},
                   Case{true, -1, 0, kRed}, Case{false, 1, 180, kGreen}}) {
        SceneObject* o = SceneObject::Create("Halves");
        o->SetLocalScale({c.scaleX, 1, 1});
        o->SetLocalEulerAngles({0, 0, c.angle});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(sprite);
        r->flipX = c.flipX;
        Draw();
        EXPECT_TRUE(Near(PixelAtWorld({-0.25f, 0.1f}), c.leftSide))
            << "flip " << c.flipX << " scale " << c.scaleX << " angle " << c.angle;
        SceneObject::Destroy(o);
    }
}

// A filled image shows only its filled part; a letterboxed target keeps
// black bars outside the design area.
TEST_F(RenderTest, FillAmountAndLetterboxBars) {
    SceneObject* overlay = MakeCanvas(CanvasMode::ScreenOverlay, 0);
    Image* bar = Panel(overlay, {540, 960}, {800, 100}, kGreen);
    bar->fillAmount = 0.25f;
    Image* radial = Panel(overlay, {540, 1500}, {200, 200}, kYellow);
    radial->fillMethod = FillMethod::Radial360;
    radial->fillOrigin = 2;  // from the top, clockwise
    radial->fillAmount = 0.5f;
    surface = OffscreenSurface::Create(600, 480);
    Draw();
    EXPECT_TRUE(Near(PixelAtScreen({200, 960}), kGreen));
    EXPECT_TRUE(Near(PixelAtScreen({400, 960}), kSky));
    EXPECT_TRUE(Near(PixelAtScreen({600, 1500}), kYellow));  // the right half is filled
    EXPECT_TRUE(Near(PixelAtScreen({480, 1500}), kSky));
    EXPECT_TRUE(Near(surface->PixelAt(5, 240), Color::Black()));  // a bar beside the design area
    EXPECT_TRUE(Near(surface->PixelAt(300, 5), kSky));

    bar->fillOrigin = 1;  // from the right
    Draw();
    EXPECT_TRUE(Near(PixelAtScreen({200, 960}), kSky));
    EXPECT_TRUE(Near(PixelAtScreen({880, 960}), kGreen));
}

// A shipped SVG sprite is rasterised only when first drawn, lets its pixels go
// once the renderer has its copy, and is rasterised again for another picture.
TEST_F(RenderTest, SvgSpritesAreRasterisedWhenFirstDrawnAndFreedOnceUploaded) {
    std::shared_ptr<Sprite> sprite = Sprite::Load("sprites/balls/ball_fire");
    ASSERT_NE(sprite, nullptr);
    const Bitmap& bitmap = *sprite->bitmap();
    EXPECT_FALSE(bitmap.pixelsInMemory());
    // Its size is known before any pixel is made: the SVG's own.
    EXPECT_EQ(static_cast<float>(bitmap.width()), sprite->nativeSize().x);
    EXPECT_EQ(static_cast<float>(bitmap.height()), sprite->nativeSize().y);

    SceneObject* o = SceneObject::Create("Ball");
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(sprite);
    o->SetLocalScale({4, 4, 1});
    Draw();
    const Color drawn = PixelAtWorld({0, 0});
    EXPECT_FALSE(Near(drawn, kSky)) << Show(drawn);
    EXPECT_FALSE(bitmap.pixelsInMemory());

    std::unique_ptr<OffscreenSurface> second = OffscreenSurface::Create(270, 480);
    ASSERT_NE(second, nullptr);
    RenderModule::Current()->DrawInto(*second);
    Letterbox box = Letterbox::Fit(second->pixelWidth(), second->pixelHeight());
    Vec2 p = box.ScreenToPixel(camera->WorldToScreen({0, 0, 0}).xy());
    const Color again = second->PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_TRUE(Near(again, drawn)) << Show(again) << " against " << Show(drawn);
    EXPECT_FALSE(bitmap.pixelsInMemory());
}

TEST_F(RenderTest, TextIsDrawnWithTheGamesFont) {
    SceneObject* overlay = MakeCanvas(CanvasMode::ScreenOverlay, 0);
    SceneObject* o = SceneObject::Create("Label", overlay);
    UiRect* r = UiRect::Of(o);
    r->size = {1000, 400};
    auto* label = o->AddComponent<TextLabel>();
    label->text = "HH";
    label->fontSize = 300;
    label->color = kWhite;
    Draw();
    EXPECT_GT(label->PreferredSize().x, 300.0f);
    // The middle of the left H's stem is white; between the letters is sky.
    int white = 0;
    for (int x = 0; x < 1080; x += 10)
        white += Near(PixelAtScreen({static_cast<float>(x), 960}), kWhite);
    EXPECT_GT(white, 10);
    EXPECT_LT(white, 90);
}

// The shipped pin (a sliced sprite: ring head, stretched bar, tip) turned by
// quarter turns, as upright pins and "PinMove" blocks are, must be the flat
// pin's picture turned: compared pixel by pixel with the unturned drawing
// turned in the test.
TEST_F(RenderTest, AQuarterTurnedSlicedSpriteIsTheUprightPictureTurned) {
    auto pin = Sprite::Load("sprites/level/pin");
    ASSERT_NE(pin, nullptr);
    surface = OffscreenSurface::Create(540, 960);
    camera->orthographicSize = 3.0f;  // 160 pixels a unit in this picture
    SceneObject* o = SceneObject::Create("Pin");
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(pin);
    r->drawMode = SpriteDrawMode::Sliced;
    r->size = {2.6f, 0.7f};
    constexpr int kW = 540, kH = 960, kHalf = 250;  // compare a 500-pixel square
    auto grab = [&] {
        Draw();
        std::vector<Color> px(kW * kH);
        for (int y = kH / 2 - kHalf; y < kH / 2 + kHalf; ++y)
            for (int x = kW / 2 - kHalf; x < kW / 2 + kHalf; ++x)
                px[y * kW + x] = surface->PixelAt(x, y);
        return px;
    };
    const std::vector<Color> flat = grab();
    for (int turns : {1, 2, 3}) {
        o->SetLocalEulerAngles({0, 0, 90.0f * turns});
        const std::vector<Color> turned = grab();
        int inked = 0, wrong = 0;
        for (int y = kH / 2 - kHalf; y < kH / 2 + kHalf; ++y) {
            for (int x = kW / 2 - kHalf; x < kW / 2 + kHalf; ++x) {
                // Offsets from the centre (a pixel corner), turned a quarter
                // counter-clockwise on screen per turn.
                float dx = x + 0.5f - kW / 2, dy = y + 0.5f - kH / 2;
                for (int k = 0; k < turns; ++k) {
                    float t = dx;
                    dx = dy;
                    dy = -t;
                }
                const Color want = flat[y * kW + x];
                const Color got = turned[static_cast<int>(kH / 2 + dy - 0.5f) * kW +
                                         static_cast<int>(kW / 2 + dx - 0.5f)];
                if (Near(want, kSky) && Near(got, kSky)) continue;
                ++inked;
                const float diff = std::max(
                    {std::abs(want.r - got.r), std::abs(want.g - got.g), std::abs(want.b - got.b)});
                wrong += diff > 0.25f;
            }
        }
        EXPECT_GT(inked, 10000) << "the pin is drawn";
        // Edges may land a pixel apart; the picture itself must match.
        EXPECT_LT(wrong, inked / 25)
            << turns << " quarter turns: " << wrong << " of " << inked << " pixels differ";
    }
}

// The command line: run headless, screenshot after a while, exit 0.
TEST(ScreenshotCommand, WritesAPictureThatIsNotBlank) {
    test::TempDir dir;
    auto file = dir.path() / "gallery.png";
    std::string command = std::string(PINHAVEN_BINARY) + " --headless --assets " +
                          (test::FixturesRoot() / "ui").string() + " --data-dir " +
                          (dir.path() / "data").string() + " --screenshot " + file.string() +
                          " --after 0.5 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(png);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 1080);
    // Count distinct colours on a coarse grid: a blank picture has one.
    std::set<Uint32> colours;
    for (int y = 0; y < rgba->h; y += 16) {
        for (int x = 0; x < rgba->w; x += 16) {
            Uint32 v;
            SDL_memcpy(&v, static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4, 4);
            colours.insert(v);
        }
    }
    SDL_FreeSurface(rgba);
    EXPECT_GT(colours.size(), 20u);
}

}  // namespace
}  // namespace ph
