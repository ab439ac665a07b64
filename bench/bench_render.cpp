// The cost of drawing one frame: a level's worth of sprites (a few hundred
// balls, pins and tiles, moving every frame) under a screen of UI (a panel,
// buttons, labels and a bar), drawn into a 540x960 picture (the default
// window) by SDL's software renderer, which is the slowest renderer the game
// can get. The window's accelerated renderer only does better.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/app/HeadlessHarness.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenSurface.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"

namespace ph {
namespace {

// Indexed by i % 6 in BM_DrawFrame, so consecutive balls differ in picture. The sorting order
// there is i % 3, so each order holds two of these pictures: 0 and 3 in order 0, 1 and 4 in order
// 1, 2 and 5 in order 2. A changed count here needs the 6 changed too.
const char* kBalls[] = {"sprites/balls/ball_fire",   "sprites/balls/ball_water",
                        "sprites/balls/ball_stone",  "sprites/balls/ball_ice",
                        "sprites/items/Common_Coin", "sprites/balls/ball_poison"};

void BuildUi() {
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 12; ++i) {
        SceneObject* b = SceneObject::Create("Button" + std::to_string(i), canvas);
        UiRect* r = UiRect::Of(b);
        r->size = {300, 120};
        // Three columns 320 apart and four rows 150 apart: button 0 lands at (-320, -300), button
        // 11 at (320, 150). At 300 by 120 they leave gaps of 20 and 30, so no two overlap.
        r->SetAnchoredPosition({(i % 3 - 1) * 320.0f, (i / 3 - 2) * 150.0f});
        auto* image = b->AddComponent<Image>();
        image->SetSprite(Sprite::Load("sprites/ui/button_green"));
        image->imageType = ImageType::Sliced;
        b->AddComponent<Button>();
        SceneObject* l = SceneObject::Create("Label", b);
        UiRect::Of(l)->size = {280, 100};
        auto* label = l->AddComponent<TextLabel>();
        label->text = "PLAY " + std::to_string(i);
        label->outlineWidth = 3;
    }
}

void BM_DrawFrame(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    HeadlessHarness harness;
    SceneObject* cam = SceneObject::Create("Camera");
    cam->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    std::vector<SceneObject*> balls;
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject* o = SceneObject::Create("Ball");
        // The two remainders wrap at different counts, so 600 balls still get distinct places:
        // ball 299 is at (4.47, 6.95), ball 300 at (-4.5, 7.0), ball 320 at (-3.9, -8.0).
        o->SetPosition({-4.5f + 0.03f * static_cast<float>(i % 300), -8.0f + 0.05f * (i % 320), 0});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(Sprite::Load(kBalls[i % 6]));
        r->sortingOrder = i % 3;
        balls.push_back(o);
    }
    BuildUi();
    // Multiplying before dividing keeps the integer height exact: 540 * 16 / 9 is 960 and 54 gives
    // 96, whereas 16 / 9 on its own would be 1.
    auto surface = OffscreenSurface::Create(static_cast<int>(state.range(1)),
                                            static_cast<int>(state.range(1)) * 16 / 9);
    RenderModule* render = RenderModule::Current();
    // The only step of the harness, taken before timing; the loop calls DrawInto directly, so its
    // figure holds the transform writes and the drawing but no component updates.
    harness.Step(1);
    float t = 0;
    for (auto _ : state) {
        t += 0.016f;
        for (size_t i = 0; i < balls.size(); ++i) {
            Vec3 p = balls[i]->localPosition();
            balls[i]->SetLocalPosition({p.x, p.y, 0.0f});
            // The rotation is what changes between frames: 0.016 * 90 = 1.44 degrees each, with
            // ball i turned i degrees further than ball 0.
            balls[i]->SetLocalEulerAngles({0, 0, t * 90.0f + static_cast<float>(i)});
        }
        FrameStats stats = render->DrawInto(*surface);
        benchmark::DoNotOptimize(stats);
    }
    // These describe the last frame drawn, not a sum or an average over the iterations.
    state.counters["sprites"] = render->lastFrame().sprites;
    state.counters["ui"] = render->lastFrame().uiGraphics;
    state.counters["drawCalls"] = render->lastFrame().drawCalls;
    state.counters["textures"] = render->lastFrame().textures;
}
// The arguments are the ball count and the picture width. The 54 wide run draws the 300 ball scene
// with a hundredth of the pixels, which separates the cost per object from the cost per pixel; the
// run with 0 balls leaves the UI alone.
BENCHMARK(BM_DrawFrame)
    ->Args({100, 540})
    ->Args({300, 540})
    ->Args({600, 540})
    ->Args({300, 54})
    ->Args({0, 540})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ph

BENCHMARK_MAIN();
