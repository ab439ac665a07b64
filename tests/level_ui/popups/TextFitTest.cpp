#include <gtest/gtest.h>

#include <string>

#include "foundation/progress/UserData.h"
#include "foundation/scene_flow/SceneType.h"
#include "level/state/LevelPlayKit.h"
#include "level_ui/UIManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"

namespace ph {
namespace {

using test::LevelPlay;

constexpr const char* kPopups[] = {"PopupWin", "PopupLose", "PopupGiftReward", "PopupUnlockFeature",
                                   "PopupRoomTargetUnlock"};

// Every label active now whose drawn text (its outline included) leaves its
// own rectangle is a failure, named by its path and text.
void ExpectEveryLabelFits(LevelPlay& play, const std::string& where) {
    int checked = 0;
    play.harness.engine().scenes().active().ForEach([&](SceneObject* o) {
        TextLabel* label = o->GetComponent<TextLabel>();
        if (!label || !o->activeInHierarchy() || label->text.empty()) return;
        const Rect rect = UiRect::Of(o)->LocalRect();
        const float rim = 2.0f * label->outlineWidth;
        const Vec2 drawn = label->PreferredSize() + Vec2{rim, rim};
        ++checked;
        EXPECT_LE(drawn.x, rect.width() + 1.0f)
            << where << ": \"" << label->text << "\" (" << o->Path() << ") is " << drawn.x
            << " wide in " << rect.width();
        EXPECT_LE(drawn.y, rect.height() + 1.0f)
            << where << ": \"" << label->text << "\" (" << o->Path() << ") is " << drawn.y
            << " tall in " << rect.height();
    });
    EXPECT_GT(checked, 0) << where;
}

// Screen rectangles of two objects overlap.
bool Overlap(SceneObject* a, SceneObject* b) {
    Vec2 ca[4], cb[4];
    UiRect::Of(a)->ScreenCorners(ca);
    UiRect::Of(b)->ScreenCorners(cb);
    return ca[0].x < cb[2].x && cb[0].x < ca[2].x && ca[0].y < cb[2].y && cb[0].y < ca[2].y;
}

void ShowAll(SceneObject* o) {
    o->SetActive(true);
    for (const auto& child : o->children()) ShowAll(child.get());
}

class TextFit : public ::testing::TestWithParam<int> {
  protected:
    LevelPlay play;
};

// The level's top bar and every result popup of the play scene, at short and
// long level numbers and a large coin balance: with each popup and each of
// its views shown, every label's text stays inside its rectangle, and the
// level number stays clear of the buttons beside it.
TEST_P(TextFit, TheTopBarAndEveryPopupKeepTheirTextInside) {
    const int level = GetParam();
    UserData::coin(9999999);
    ASSERT_TRUE(play.Load("counting", level)) << play.harness.log().Text();
    play.harness.Step(2);
    const std::string where = "level " + std::to_string(level);
    ASSERT_EQ(play.ui()->textLevel->text, "LEVEL " + std::to_string(level));
    ExpectEveryLabelFits(play, where + " top bar");
    SceneObject* levelText = play.ui()->textLevel->object();
    for (const char* button : {"ButtonBack", "ButtonReplay"}) {
        EXPECT_FALSE(Overlap(levelText, play.Find(button)))
            << where << ": the level number and " << button;
    }

    for (const char* name : kPopups) {
        SceneObject* popup = play.Find(name);
        ASSERT_NE(popup, nullptr) << name;
        // The popup and every view inside it, as each can be shown.
        ShowAll(popup);
        play.harness.Advance(3.0f);  // opened, counted up and faded in
        ExpectEveryLabelFits(play, where + " " + name);
        popup->SetActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, TextFit, ::testing::Values(1, 10, 100, 999));

// The home screen and each of its popups, every view shown, with a large
// balance and a far level, for a player who has seen the opening story.
TEST(TextFitHome, TheHomeScreenAndEveryPopupKeepTheirTextInside) {
    LevelPlay play;
    UserData::coin(9999999);
    UserData::level(999);
    UserData::isCutSceneCompleted(true);  // straight to the home screen
    ASSERT_TRUE(play.harness.LoadScene(SceneType::home)) << play.harness.log().Text();
    play.harness.Advance(1.0f);
    ExpectEveryLabelFits(play, "home");
    for (const char* name : {"PopupSkin", "PopupDaily", "PopupHalloween", "PopupSetting",
                             "PopupRate", "PopupNoInternet"}) {
        SceneObject* popup = play.Find(name);
        ASSERT_NE(popup, nullptr) << name;
        ShowAll(popup);
        play.harness.Advance(1.0f);
        ExpectEveryLabelFits(play, std::string("home ") + name);
        popup->SetActive(false);
        play.harness.Step(1);
    }
}

}  // namespace
}  // namespace ph
