#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/app/HeadlessHarness.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonBoneFollower.h"
#include "platform/skeleton/SkeletonImage.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "platform/ui/Canvas.h"

namespace ph {
namespace {

struct CharacterCase {
    const char* name;
    int outfits;                   // shirt_0.. and shoe_0.. skins
    int hats;                      // hat_0.. sprites
    std::vector<std::string> own;  // animations of this character only
};

void PrintTo(const CharacterCase& c, std::ostream* os) {
    *os << c.name;
}

class CharacterAssetsTest : public ::testing::TestWithParam<CharacterCase> {
  protected:
    HeadlessHarness harness;
};

const std::vector<std::string> kEveryone = {
    "idle", "idle_2", "win", "lose", "lose_poison", "lose_fire", "lose_bomb", "bomb", "take_item"};

// Each character is a legs and a body skeleton that load, carry the same
// animations with the same lengths (so the two stay in step), and the
// outfits and hats the wardrobe offers.
TEST_P(CharacterAssetsTest, SkeletonsLoadAndMatch) {
    const CharacterCase& c = GetParam();
    const std::string base = std::string("skeletons/") + c.name;
    std::string error;
    auto legs = SkeletonData::Load(base + "/legs", &error);
    ASSERT_NE(legs, nullptr) << error;
    auto body = SkeletonData::Load(base + "/body", &error);
    ASSERT_NE(body, nullptr) << error;

    ASSERT_EQ(legs->animations.size(), body->animations.size());
    for (const Animation& a : legs->animations) {
        const Animation* other = body->FindAnimation(a.name());
        ASSERT_NE(other, nullptr) << a.name();
        EXPECT_FLOAT_EQ(other->duration(), a.duration()) << a.name();
        EXPECT_GT(a.duration(), 0.0f) << a.name();
    }
    std::vector<std::string> wanted = kEveryone;
    wanted.insert(wanted.end(), c.own.begin(), c.own.end());
    for (const std::string& name : wanted) {
        EXPECT_NE(body->FindAnimation(name), nullptr) << c.name << " lacks " << name;
    }
    for (int i = 0; i < c.outfits; ++i) {
        EXPECT_NE(body->FindSkin("shirt_" + std::to_string(i)), nullptr) << i;
        EXPECT_NE(legs->FindSkin("shoe_" + std::to_string(i)), nullptr) << i;
    }
    // The bones the templates and level pieces rely on.
    for (const char* bone : {"root", "hip"}) {
        EXPECT_GE(legs->FindBone(bone), 0) << bone;
        EXPECT_GE(body->FindBone(bone), 0) << bone;
        EXPECT_FLOAT_EQ(legs->bones[legs->FindBone(bone)].y, body->bones[body->FindBone(bone)].y);
    }
    EXPECT_GE(body->FindBone("hat"), 0);
    // The hats are sprites of their own, worn in the hat slot.
    for (int i = 0; i < c.hats; ++i) {
        const std::string path =
            std::string("sprites/characters/") + c.name + "/hat_" + std::to_string(i);
        EXPECT_NE(Sprite::Load(path, &error), nullptr) << error;
    }
}

// The templates lay the character out as the dressing code expects: the
// legs skeleton first, the body second, and a hat slot riding on the body's
// hat bone whose first child shows the hat; hidden until a hat is worn.
TEST_P(CharacterAssetsTest, TemplatesLayOutLegsBodyAndHatSlot) {
    const CharacterCase& c = GetParam();
    const std::string base = std::string("skeletons/") + c.name;

    SceneObject* world = harness.Instantiate(base + "/character");
    ASSERT_NE(world, nullptr) << harness.log().Text();
    ASSERT_GE(world->childCount(), 2);
    auto* legs = world->GetChild(0)->GetComponent<SkeletonPlayer>();
    auto* body = world->GetChild(1)->GetComponent<SkeletonPlayer>();
    ASSERT_NE(legs, nullptr);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(legs->skeletonName(), base + "/legs");
    EXPECT_EQ(body->skeletonName(), base + "/body");
    SceneObject* hatSlot = world->GetChild(1)->FindChild("HatSlot");
    ASSERT_NE(hatSlot, nullptr);
    EXPECT_FALSE(hatSlot->activeSelf());
    ASSERT_GE(hatSlot->childCount(), 1);
    EXPECT_NE(hatSlot->GetChild(0)->GetComponent<SpriteRenderer>(), nullptr);
    hatSlot->SetActive(true);
    body->SetAnimation(0, "bomb", false);
    legs->SetAnimation(0, "bomb", false);
    harness.Advance(0.2f);
    // Thrown up by the blast together, the hat on the head.
    const Bone* hat = body->skeleton()->FindBone("hat");
    EXPECT_NEAR(hatSlot->localPosition().y, hat->world().translation().y, 1e-4f);
    EXPECT_GT(legs->skeleton()->FindBone("root")->y, 0.05f);
    EXPECT_FLOAT_EQ(legs->skeleton()->FindBone("root")->y, body->skeleton()->FindBone("root")->y);

    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* ui = harness.Instantiate(base + "/character_ui", canvas);
    ASSERT_NE(ui, nullptr) << harness.log().Text();
    ASSERT_GE(ui->childCount(), 2);
    EXPECT_NE(ui->GetChild(0)->GetComponent<SkeletonImage>(), nullptr);
    EXPECT_NE(ui->GetChild(1)->GetComponent<SkeletonImage>(), nullptr);
    SceneObject* uiHat = ui->GetChild(1)->FindChild("HatSlot");
    ASSERT_NE(uiHat, nullptr);
    uiHat->SetActive(true);
    harness.Step(2);
    // In the UI the hat slot is placed in design pixels, pixelsPerUnit a unit.
    auto* uiBody = ui->GetChild(1)->GetComponent<SkeletonImage>();
    const Bone* uiHatBone = uiBody->skeleton()->FindBone("hat");
    EXPECT_NEAR(uiHat->localPosition().y,
                uiHatBone->world().translation().y * uiBody->pixelsPerUnit, 1e-2f);
    EXPECT_EQ(harness.log().Count(LogLevel::Warning), 0) << harness.log().Text();
    EXPECT_EQ(harness.log().Count(LogLevel::Error), 0) << harness.log().Text();
}

INSTANTIATE_TEST_SUITE_P(
    Characters, CharacterAssetsTest,
    ::testing::Values(
        CharacterCase{"mother",
                      6,
                      6,
                      {"mother_throw", "home_idle_1", "home_play_1", "home_idle_2", "home_play_2"}},
        CharacterCase{"daughter",
                      6,
                      6,
                      {"kidnap", "home_idle_1", "home_play_1", "home_idle_2", "home_play_2"}},
        CharacterCase{"thief", 2, 0, {"kidnap"}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace ph
