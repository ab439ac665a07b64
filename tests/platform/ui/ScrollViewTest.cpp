/*
 * Checks that a scroll view shares the pointer with the button inside it: a tap reaches the
 * button, while a drag moves the content and cancels the tap. The fixture builds the view and its
 * list, and the tests feed it queued input through scene.Tap or Drag, then read the content's
 * anchored y. That y is 0 at the top and 800 at the bottom, the 1200 high list less the 400 high
 * view.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiModule.h"

namespace ph {
namespace {

using test::UiScene;

// A 400x400 view in the middle of the screen onto a 400x1200 list whose
// first item is a button.
class ScrollViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(scene.loaded);
        SceneObject* canvas = scene.MakeCanvas();
        UiRect* view = UiScene::Rect("View", canvas, {0.5f, 0.5f}, {0, 0}, {400, 400});
        view->object()->AddComponent<Image>();
        scroll = view->object()->AddComponent<ScrollView>();
        // Without inertia the content stops where the finger does, so tests can expect exact
        // positions; the flick test turns it back on.
        scroll->inertia = false;
        SceneObject* c = SceneObject::Create("Content", view->object());
        content = UiRect::Of(c);
        content->anchorMin = content->anchorMax = {0.5f, 1.0f};
        content->pivot = {0.5f, 1.0f};
        content->size = {400, 1200};
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        // The view's top edge is at y 1160, so the item's centre lands at (540, 1060), the point
        // that the tests press.
        UiRect* item = UiScene::Rect("Item", c, {0.5f, 1.0f}, {0, -100}, {300, 100});
        item->object()->AddComponent<Image>();
        button = item->object()->AddComponent<Button>();
        button->onTap.Add([this] { ++taps; });
        scene.harness.Step(1);
    }

    // Sends one move per frame, because the view needs to see a path and not a single jump. The
    // last move is exactly from + by, where the release follows.
    void Drag(Vec2 from, Vec2 by, int steps) {
        Input::QueuePress(from);
        scene.harness.Step(1);
        for (int i = 1; i <= steps; ++i) {
            Input::QueueMove(from + by * (static_cast<float>(i) / steps));
            scene.harness.Step(1);
        }
        Input::QueueRelease(from + by);
        scene.harness.Step(2);
    }

    UiScene scene;
    ScrollView* scroll = nullptr;
    UiRect* content = nullptr;
    Button* button = nullptr;
    int taps = 0;
};

TEST_F(ScrollViewTest, ATapOnAnItemStillTaps) {
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1.0f);  // showing the top
    scene.Tap({540, 1060});
    EXPECT_EQ(taps, 1);
}

TEST_F(ScrollViewTest, DraggingScrollsInsteadOfTappingAndStopsAtTheEnds) {
    Drag({540, 1060}, {0, 160}, 8);
    EXPECT_EQ(taps, 0);
    // Content follows the finger one to one. The item's centre rises from 1060 to 1220 and its
    // lower edge to 1170, just above the view's top at 1160.
    EXPECT_NEAR(content->AnchoredPosition().y, 160.0f, 0.01f);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1.0f - 160.0f / 800.0f, 1e-4f);
    // The item has moved out of the view: a tap there finds nothing to press.
    EXPECT_EQ(UiModule::Current()->HandlerAt({540, 1220}), nullptr);
    EXPECT_EQ(scene.world->downs, 0);

    // Starts on the list below the item. The finger goes far past the range, so the position must
    // be held at the end.
    Drag({540, 900}, {0, 5000}, 10);
    EXPECT_NEAR(content->AnchoredPosition().y, 800.0f, 0.01f);  // the bottom end
    Drag({540, 900}, {0, -9000}, 10);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 0.01f);  // back at the top
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(content->AnchoredPosition().y, 400.0f, 0.01f);
}

TEST_F(ScrollViewTest, AFlickGlidesOnWithInertia) {
    scroll->inertia = true;
    // 40 units a frame over three frames, quick enough to leave some speed at the release.
    Drag({540, 900}, {0, 120}, 3);
    float afterRelease = content->AnchoredPosition().y;
    scene.harness.Step(20);
    EXPECT_GT(content->AnchoredPosition().y, afterRelease + 20.0f);
    float later = content->AnchoredPosition().y;
    scene.harness.Step(600);
    // Ten seconds later the glide has died out without passing the bottom end or turning back.
    EXPECT_LE(content->AnchoredPosition().y, 800.0f + 1e-3f);
    EXPECT_GE(content->AnchoredPosition().y, later);
    EXPECT_NEAR(scroll->velocity().y, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace ph
