/*
 * Checks rectangle layout, the toggle and widget tweens in a headless scene, either built in code
 * or loaded from the gallery. Each test owns its UiScene, hangs rectangles under a canvas and
 * steps frames so that layout, input and tweens run before the results are read back. A read made
 * with no step before it checks something that must hold at once. Expected points are worked out
 * by hand for a 1080x1920 screen with y pointing up.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/render/RenderTweens.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiModule.h"
#include "platform/ui/UiTweens.h"
#include "support/CaseNames.h"

namespace ph {
namespace {

using test::UiScene;

// Compares the axes one by one, so a failure names the axis that is off. The tolerance absorbs
// float rounding in the layout arithmetic.
void ExpectNear(Vec2 a, Vec2 b, float eps = 0.01f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

// Where the two anchors coincide on an axis, size is the rectangle's own extent there. Where they
// differ, size is added to the span between them, so -16 across a 600 wide parent gives 584.
struct AnchorCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchored, size;
    Vec2 lowerLeft, upperRight;  // on the screen
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const AnchorCase& c, std::ostream* os) {
    *os << c.what;
}

class AnchorTest : public ::testing::TestWithParam<AnchorCase> {};

// Inside a 600x400 parent centred at (540, 960).
TEST_P(AnchorTest, RectanglesHangFromTheirAnchors) {
    const AnchorCase& c = GetParam();
    UiScene scene;
    ASSERT_TRUE(scene.loaded);
    SceneObject* canvas = scene.MakeCanvas();
    // The parent covers x 240..840 and y 760..1160, and the expected corners follow from that. For
    // the inset corner, anchor (1, 1) is (840, 1160); adding (-10, -20) puts the pivot, here the
    // upper right corner, at (830, 1140).
    UiRect* parent = UiScene::Rect("Parent", canvas, {0.5f, 0.5f}, {0, 0}, {600, 400});
    SceneObject* o = SceneObject::Create("Child", parent->object());
    UiRect* r = UiRect::Of(o);
    r->anchorMin = c.anchorMin;
    r->anchorMax = c.anchorMax;
    r->pivot = c.pivot;
    r->size = c.size;
    r->SetAnchoredPosition(c.anchored);
    scene.harness.Step(1);
    Vec2 corners[4];
    r->ScreenCorners(corners);
    // Corners 0 and 2 are diagonal opposites, which is enough to fix a rectangle that is not
    // rotated.
    ExpectNear(corners[0], c.lowerLeft);
    ExpectNear(corners[2], c.upperRight);
}

// In the bottom strip the anchors span the parent's width, so a size of (0, 40) is 600 wide and 40
// high. Its pivot is the middle of its lower edge, 10 above y 760, which gives y 770..810.
INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchorTest,
    ::testing::Values(
        AnchorCase{"centred",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {100, 50},
                   {490, 935},
                   {590, 985}},
        AnchorCase{"top right corner, inset",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-10, -20},
                   {100, 50},
                   {730, 1090},
                   {830, 1140}},
        AnchorCase{"stretched, 16 smaller",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-16, -16},
                   {248, 768},
                   {832, 1152}},
        AnchorCase{
            "bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 40}, {240, 770}, {840, 810}},
        AnchorCase{"left pivot",
                   {0, 0.5f},
                   {0, 0.5f},
                   {0, 0.5f},
                   {20, 0},
                   {100, 100},
                   {260, 910},
                   {360, 1010}}),
    test::CaseNamedBy<&AnchorCase::what>{});

// The anchored and local positions are two views of one place: moving either
// moves the other, also when the parent changes size.
TEST(UiRectTest, AnchoredAndLocalPositionsStayInStep) {
    UiScene scene;
    ASSERT_TRUE(scene.loaded);
    SceneObject* canvas = scene.MakeCanvas();
    UiRect* parent = UiScene::Rect("Parent", canvas, {0.5f, 0.5f}, {0, 0}, {600, 400});
    UiRect* child = UiScene::Rect("Child", parent->object(), {1, 1}, {-50, -50}, {100, 100});
    // The parent's upper right corner is (300, 200) from its centre, and the offset of -50 on each
    // axis leaves (250, 150).
    ExpectNear(child->object()->localPosition().xy(), {250, 150});

    child->object()->SetLocalPosition({0, 0, 0});
    // The parent's centre seen from the anchor at its upper right corner: 0 - 300 and 0 - 200.
    ExpectNear(child->AnchoredPosition(), {-300, -200});

    // Widening the parent moves the anchor from x 300 to x 400. The anchored position is the one
    // that is kept, so the local x becomes 400 - 300 = 100.
    parent->size = {800, 400};
    scene.harness.Step(1);
    ExpectNear(child->object()->localPosition().xy(), {100, 0});  // kept to its anchor
    ExpectNear(child->AnchoredPosition(), {-300, -200});

    // Only y changes: the anchor's 200 plus 10 is 210, while x stays at 100.
    child->SetAnchoredY(10);
    ExpectNear(child->object()->localPosition().xy(), {100, 210});
}

// Layout walks only what is shown; a rectangle shown again is in step at
// once, before the next layout, with what changed above it while hidden.
TEST(UiRectTest, ARectangleShownAgainIsInStepAtOnce) {
    UiScene scene;
    ASSERT_TRUE(scene.loaded);
    SceneObject* canvas = scene.MakeCanvas();
    UiRect* parent = UiScene::Rect("Parent", canvas, {0.5f, 0.5f}, {0, 0}, {600, 400});
    UiRect* child = UiScene::Rect("Child", parent->object(), {1, 1}, {-50, -50}, {100, 100});
    scene.harness.Step(1);
    // Both the parent's size and the child's own offset change while hidden, and two frames pass,
    // so the local position has gone stale by the time the parent is shown.
    parent->object()->SetActive(false);
    parent->size = {800, 400};
    child->anchoredPosition = {-60, -50};
    scene.harness.Step(2);
    parent->object()->SetActive(true);
    // No frame has run since the parent was shown. The anchor is now at (400, 200), and the offset
    // (-60, -50) gives (340, 150).
    ExpectNear(child->object()->localPosition().xy(), {340, 150});
    scene.harness.Step(1);
    ExpectNear(child->object()->localPosition().xy(), {340, 150});
    ExpectNear(child->AnchoredPosition(), {-60, -50});
}

// A popup template made while its scene runs comes out settled: anchored
// positions are local positions before any component reads them.
TEST(UiRectTest, AnAuthoredTreeIsSettledWhenItsComponentsAreCreated) {
    UiScene scene;
    ASSERT_TRUE(scene.loaded);
    ASSERT_TRUE(scene.harness.LoadScenePath("scenes/gallery"));
    SceneObject* settings = scene.harness.Find("Settings");
    ASSERT_NE(settings, nullptr);
    ExpectNear(settings->localPosition().xy(), {500, 920});  // its pivot, the upper-right corner
    auto* fill = scene.harness.Get<Image>("BarFill");
    ASSERT_NE(fill, nullptr);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.62f);
    EXPECT_EQ(fill->imageType, ImageType::Sliced);
    ASSERT_TRUE(fill->sprite);
    EXPECT_EQ(fill->sprite->name(), "bar_fill");
    ExpectNear(fill->object()->GetComponent<UiRect>()->RectSize(), {584, 40});
    auto* ad = scene.harness.Get<Button>("AdButton");
    ASSERT_NE(ad, nullptr);
    EXPECT_FALSE(ad->interactable);
    // A tap finds the button where its rectangle is drawn.
    Vec2 play = scene.harness.Get<UiRect>("PlayButton")->ScreenCenter();
    EXPECT_EQ(UiModule::Current()->HandlerAt(play), scene.harness.Find("PlayButton"));
    EXPECT_EQ(scene.harness.Get<TextLabel>("Title")->text, "LEVEL 12");
}

TEST(ToggleTest, EachTapFlipsItAndShowsItsState) {
    UiScene scene;
    ASSERT_TRUE(scene.loaded);
    SceneObject* canvas = scene.MakeCanvas();
    // Anchored to the canvas's lower left corner, so the offset is also the screen point that the
    // taps aim at.
    UiRect* r = UiScene::Rect("Switch", canvas, {0, 0}, {540, 960}, {200, 100});
    r->object()->AddComponent<Image>();
    SceneObject* on = SceneObject::Create("On", r->object());
    SceneObject* off = SceneObject::Create("Off", r->object());
    auto* toggle = r->object()->AddComponent<Toggle>();
    toggle->graphicOn = on;
    toggle->graphicOff = off;
    // Fixes the starting state before the listener is added, so the record holds nothing but the
    // taps.
    toggle->SetIsOn(false, false);
    std::vector<bool> seen;
    toggle->AddListener([&](bool v) { seen.push_back(v); });
    scene.Tap({540, 960});
    scene.Tap({540, 960});
    scene.Tap({540, 960});
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    // Passing false as the second argument leaves the listeners uncalled, yet the graphics still
    // follow the new state.
    toggle->SetIsOn(false, false);  // quietly
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FALSE(on->activeSelf());
}

// The shortcuts run through the frame loop like any tween, with the widget
// as their target.
TEST(WidgetTweens, FadeFillAndZoomThroughFrames) {
    UiScene scene;
    ASSERT_TRUE(scene.loaded);
    SceneObject* canvas = scene.MakeCanvas(CanvasMode::Camera);
    UiRect* r = UiScene::Rect("Bar", canvas, {0.5f, 0.5f}, {0, 0}, {200, 50});
    auto* image = r->object()->AddComponent<Image>();
    UiTweens::Fade(image, 0.0f, 1.0f).WithEase(Ease::Linear);
    UiTweens::FillAmount(image, 0.0f, 0.5f).WithEase(Ease::Linear);
    UiTweens::MoveAnchoredY(r, 100.0f, 0.5f).WithEase(Ease::Linear);
    RenderTweens::OrthographicSize(scene.camera, 11.0f, 0.5f).WithEase(Ease::Linear);
    // 15 frames at 60 a second are 0.25 s: a quarter of the one-second fade, from 1 to 0.75, and
    // half of each half-second tween.
    scene.harness.Step(15);
    EXPECT_NEAR(image->alpha(), 0.75f, 0.02f);
    EXPECT_NEAR(image->fillAmount, 0.5f, 0.02f);
    EXPECT_NEAR(r->AnchoredPosition().y, 50.0f, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(image));
    // Ends both tweens that target the image, the fade and the fill. The move targets the
    // rectangle and the zoom targets the camera, so those two run on to their ends.
    Tweens::KillTweensOf(image);
    scene.harness.Step(30);
    EXPECT_NEAR(image->alpha(), 0.75f, 0.02f);  // stopped where it was
    EXPECT_NEAR(image->fillAmount, 0.5f, 0.02f);
    EXPECT_NEAR(r->AnchoredPosition().y, 100.0f, 1e-3f);
    EXPECT_FLOAT_EQ(scene.camera->orthographicSize, 11.0f);
    // The camera canvas follows the zoom: still 1920 design pixels tall.
    EXPECT_NEAR(canvas->localScale().y, 22.0f / 1920.0f, 1e-6f);
    // A destroyed widget's tween ends silently.
    TweenTarget target(image);
    UiTweens::Fade(image, 1.0f, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(target));
    SceneObject::Destroy(r->object());
    scene.harness.Step(5);
    // The target was captured while the image was alive, so this question needs no access to the
    // destroyed component.
    EXPECT_FALSE(Tweens::IsTweening(target));
}

}  // namespace
}  // namespace ph
