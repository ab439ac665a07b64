#include <gtest/gtest.h>

#include "SkeletonTestScene.h"
#include "platform/render/Sprite.h"
#include "platform/skeleton/SkeletonBoneFollower.h"

namespace ph::test {
namespace {

class SkeletonPoseTest : public SkeletonTestScene {
  protected:
    static std::string SpriteOf(const Skeleton& s, const std::string& slot) {
        for (const Slot& sl : s.slots()) {
            if (sl.data().name != slot) continue;
            return sl.attachment() && sl.attachment()->sprite ? sl.attachment()->sprite->name()
                                                              : "";
        }
        return "?";
    }
};

// Keys follow their curves: a stepped key holds until the next one, an
// ease-in-out Bezier is half way at its middle and behind a straight line
// before it, a linear key moves evenly.
TEST_F(SkeletonPoseTest, KeysFollowTheirCurves) {
    SkeletonPlayer* figure = Figure();
    figure->SetAnimation(0, "curves", false);
    const Bone& head = *figure->skeleton()->FindBone("head");
    struct At {
        int frame;
        float rotation;
        float tolerance;
        float scaleX, scaleY;
    };
    const At table[] = {
        {30, 0.0f, 0.0f, 1.25f, 1.5f},       // 0.5 s: stepped, holding 0
        {59, 0.0f, 0.0f, 1.4917f, 1.9833f},  // just before the step
        {90, 135.0f, 0.05f, 1.75f, 2.5f},    // 1.5 s: the Bezier's middle
        {120, 180.0f, 0.0f, 2.0f, 3.0f},     // the last key
        {150, 180.0f, 0.0f, 2.0f, 3.0f},     // held after the end
    };
    int frame = 0;
    for (const At& at : table) {
        harness.Step(at.frame - frame);
        frame = at.frame;
        EXPECT_NEAR(head.rotation, at.rotation, at.tolerance + 1e-3f) << "frame " << at.frame;
        EXPECT_NEAR(head.scaleX, at.scaleX, 1e-3f) << "frame " << at.frame;
        EXPECT_NEAR(head.scaleY, at.scaleY, 1e-3f) << "frame " << at.frame;
    }
    // Ease-in: a quarter of the way through the eased span it is well behind
    // the straight line (112.5).
    figure->SetAnimation(0, "curves", false);
    harness.Step(75);
    EXPECT_LT(head.rotation, 105.0f);
    EXPECT_GT(head.rotation, 90.0f);
}

// Switching skin shows the new skin's pictures at once; resetting the slots
// puts back the setup attachments, and the next pose keys them again.
TEST_F(SkeletonPoseTest, SkinSwitchChangesTheAttachmentsAndResetsTheSlots) {
    SkeletonPlayer* figure = Figure();
    figure->SetAnimation(0, "shut", true);
    harness.Step(2);
    Skeleton& s = *figure->skeleton();
    EXPECT_EQ(SpriteOf(s, "body"), "red");
    EXPECT_EQ(SpriteOf(s, "eyes"), "black");  // keyed shut
    EXPECT_EQ(SpriteOf(s, "head"), "white");

    ASSERT_TRUE(figure->SetSkin("blue"));
    EXPECT_EQ(figure->skinName(), "blue");
    EXPECT_EQ(SpriteOf(s, "body"), "blue");
    EXPECT_EQ(SpriteOf(s, "head"), "white");  // not in the skin: the default one
    EXPECT_EQ(SpriteOf(s, "eyes"), "black");  // the slot still shows what it showed
    figure->SetSlotsToSetupPose();
    EXPECT_EQ(SpriteOf(s, "eyes"), "green");  // back to the setup attachment
    figure->RefreshPose();
    EXPECT_EQ(SpriteOf(s, "eyes"), "black");  // the animation keys it again

    ASSERT_TRUE(figure->SetSkin("default"));
    EXPECT_EQ(SpriteOf(s, "body"), "red");
}

// A slot colour key tints the slot; a slot an ended animation keyed goes
// back to its setup state.
TEST_F(SkeletonPoseTest, SlotKeysAndTheirReset) {
    SkeletonPlayer* figure = Figure();
    figure->SetAnimation(0, "fade", false);
    harness.Step(30);
    Skeleton& s = *figure->skeleton();
    EXPECT_NEAR(s.FindSlot("body")->color.a, 0.5f, 1e-3f);
    figure->SetAnimation(0, "shut", false);
    harness.Step(1);
    EXPECT_EQ(s.FindSlot("body")->color.a, 1.0f);
    EXPECT_EQ(s.FindSlot("eyes")->attachmentName(), "eyes_closed");
    figure->SetAnimation(0, "wave", false);
    harness.Step(1);
    EXPECT_EQ(s.FindSlot("eyes")->attachmentName(), "eyes_open");
}

// The authored skin and animation are there from creation.
TEST_F(SkeletonPoseTest, AuthoredSkinAndAnimationPlayFromTheStart) {
    SkeletonPlayer* figure = Figure("templates/figure_waving");
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->skinName(), "blue");
    EXPECT_EQ(SpriteOf(*figure->skeleton(), "body"), "blue");
    ASSERT_NE(figure->state()->GetCurrent(0), nullptr);
    EXPECT_EQ(figure->CurrentAnimation(0), "wave");
    EXPECT_TRUE(figure->state()->GetCurrent(0)->loop());
    harness.Advance(0.25f);
    EXPECT_NEAR(figure->skeleton()->FindBone("arm")->rotation, 45.0f, 0.1f);
}

// A follower sits on its bone, moved and turned with it, in the same frame.
TEST_F(SkeletonPoseTest, BoneFollowerMovesWithItsBone) {
    SkeletonPlayer* figure = Figure();
    SceneObject* cap = figure->object()->FindChild("Cap");
    ASSERT_NE(cap, nullptr);
    EXPECT_NEAR(cap->localPosition().y, 1.5f, 1e-5f);  // the head's setup place

    figure->object()->SetPosition({2.0f, 0.0f, 0.0f});
    figure->SetAnimation(0, "curves", false);
    figure->SetAnimation(1, "jump", false);
    harness.Step(90);  // head turned 135, body up 1
    EXPECT_NEAR(cap->localPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(cap->localPosition().y, 2.5f, 1e-4f);
    EXPECT_NEAR(cap->localEulerAngles().z, 135.0f, 0.1f);
    EXPECT_NEAR(cap->localScale().x, 1.75f, 1e-3f);
    EXPECT_NEAR(cap->position().x, 2.0f, 1e-4f);
}

}  // namespace
}  // namespace ph::test
