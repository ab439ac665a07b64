#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "SkeletonTestScene.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenSurface.h"
#include "platform/render/RenderModule.h"
#include "platform/skeleton/SkeletonImage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace ph::test {
namespace {

constexpr Color kSky{0.2f, 0.4f, 0.8f, 1.0f};

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.04f && std::abs(a.g - b.g) < 0.04f &&
           std::abs(a.b - b.b) < 0.04f;
}

// The figure drawn by a camera at the origin into a tenth-size picture (10
// pixels a world unit; the picture's centre is the world origin).
class SkeletonDrawTest : public SkeletonTestScene {
  protected:
    void SetUp() override {
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->backgroundColor = kSky;
        surface = OffscreenSurface::Create(108, 192);
        ASSERT_NE(surface, nullptr);
    }

    Color Draw(int x, int y) {
        RenderModule::Current()->DrawInto(*surface);
        return surface->PixelAt(x, y);
    }

    std::unique_ptr<OffscreenSurface> surface;
};

// What is drawn is the skeleton's current attachments, placed by their
// bones: the red body at the origin, the white head 1.5 units up; a skin
// switch draws the blue body; the skeleton's alpha fades it all.
TEST_F(SkeletonDrawTest, WorldSkeletonDrawsItsAttachments) {
    SkeletonPlayer* figure = Figure();
    ASSERT_NE(figure, nullptr);
    harness.Step(1);
    EXPECT_TRUE(Near(Draw(54, 96), {1, 0, 0, 1}));       // body
    EXPECT_TRUE(Near(Draw(54, 96 - 18), {1, 1, 1, 1}));  // head, above the eyes
    EXPECT_TRUE(Near(Draw(54, 96 - 15), {0, 1, 0, 1}));  // eyes
    EXPECT_TRUE(Near(Draw(54 + 20, 96), kSky));          // nothing there

    figure->SetSkin("blue");  // drawn without waiting for an update
    EXPECT_TRUE(Near(Draw(54, 96), {0, 0, 1, 1}));

    figure->SetAnimation(0, "jump", false);
    harness.Advance(0.3f);  // the body moves up 1 unit, 10 pixels
    EXPECT_TRUE(Near(Draw(54, 96 - 8), {0, 0, 1, 1}));
    EXPECT_TRUE(Near(Draw(54, 96 + 3), kSky));

    figure->color = Color(1, 1, 1, 0);
    EXPECT_TRUE(Near(Draw(54, 96 - 8), kSky));
}

// In a canvas, the skeleton sits at its object's pivot, one unit being
// pixelsPerUnit design pixels, and draws with the canvas.
TEST_F(SkeletonDrawTest, UiSkeletonDrawsInItsCanvas) {
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* model = SceneObject::Create("Model", canvas);
    UiRect* rect = UiRect::Of(model);
    rect->SetAnchoredPosition({-270.0f, 0.0f});  // a quarter of the width left of centre
    auto* image = model->AddComponent<SkeletonImage>();
    image->pixelsPerUnit = 200.0f;  // the 1-unit body is 200 design pixels, 20 here
    image->SetSkeletonData(SkeletonData::Load("skeletons/test/figure"));
    harness.Step(1);
    EXPECT_TRUE(Near(Draw(27, 96), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(Draw(27 + 8, 96), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(Draw(27 + 12, 96 + 12), kSky));
    image->SetSkin("blue");
    EXPECT_TRUE(Near(Draw(27, 96), {0, 0, 1, 1}));
    image->SetAlpha(0.0f);
    EXPECT_TRUE(Near(Draw(27, 96), kSky));
}

}  // namespace
}  // namespace ph::test
