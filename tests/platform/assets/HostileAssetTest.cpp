/*
 * Loads templates and images with extreme numbers, sizes and nesting, and expects null and an
 * error holding two given fragments. Tables of Hostile rows drive one test for templates and one
 * for sprites. A last test moves a living body out of range from code, then back. The big inputs
 * are written to a temporary folder before a suite's first test, and each test's harness mounts
 * that folder together with the fixture folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/app/HeadlessHarness.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneObject.h"
#include "support/HostileAssets.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

// Level and sprite files a stranger could share: each is refused with an
// error naming the file and the place, and the game goes on. Small ones are
// files under tests/fixtures/hostile; big ones are written by
// WriteBigHostileAssets.
struct Hostile {
    const char* name;
    const char* errorNames;  // the file and the place in it
    const char* errorSays;
};

// Test names show the asset, not the bytes of the record.
void PrintTo(const Hostile& bad, std::ostream* os) {
    *os << bad.name;
}

class HostileAssetTest : public ::testing::Test {
  protected:
    // Runs before a suite's first test, and so before any harness is built from generated_. The
    // derived suites inherit it, so it runs once for each of them, not once for the whole program.
    static void SetUpTestSuite() {
        generated_ = new test::TempDir("pinhaven-hostile");
        test::WriteBigHostileAssets(generated_->path());
    }
    // By now the suite's last harness is gone, so nothing mounts the folder any more. The pointer
    // is cleared because the next suite's set-up fills it again.
    static void TearDownTestSuite() {
        delete generated_;
        generated_ = nullptr;
    }
    // Static because the suite functions have no test object, while the harness of every test
    // object reads it.
    static test::TempDir* generated_;

    // This initializer dereferences generated_, so a test object can be built only between
    // SetUpTestSuite and TearDownTestSuite.
    HeadlessHarness harness{
        {.extraAssetRoots = {generated_->path(), test::FixturesRoot() / "hostile"}}};
};
test::TempDir* HostileAssetTest::generated_ = nullptr;

class RefusedLevels : public HostileAssetTest, public ::testing::WithParamInterface<Hostile> {};

TEST_P(RefusedLevels, AreRefusedWithFileAndPlaceAndTheGameGoesOn) {
    const Hostile& bad = GetParam();
    std::string error;
    EXPECT_EQ(AssetDatabase::Get().LoadTemplate(bad.name, &error), nullptr);
    // A failure prints at most the first 2000 characters, as an error about a very large or deep
    // document could flood the output.
    EXPECT_NE(error.find(bad.errorNames), std::string::npos) << error.substr(0, 2000);
    EXPECT_NE(error.find(bad.errorSays), std::string::npos) << error.substr(0, 2000);
    harness.log().Clear();
    EXPECT_EQ(SceneObject::Instantiate(bad.name), nullptr);
    EXPECT_TRUE(harness.log().Contains(LogLevel::Error, bad.errorNames));
    harness.Step(2);
    // A sound template must still load and run after the refusal, which shows that the failed load
    // left the database and the scene usable.
    EXPECT_NE(harness.Instantiate("maps/ball"), nullptr) << "the game goes on";
    harness.Step(2);
}

// The rows stop at different stages. "number overflow" comes from the JSON parser, so that error
// has no path into the document, while rows with a root path got through parsing. Width matters
// too: 1e39 fits a double but not a float, whose largest value is about 3.4e38, and 2^32 cut to 32
// bits would become layer 0, which is inside 0..31.
INSTANTIATE_TEST_SUITE_P(
    Hostile, RefusedLevels,
    ::testing::Values(
        Hostile{"maps/body_far_away", "maps/body_far_away.json: root.children[0].position",
                "within ±1e+06"},
        Hostile{"maps/position_infinite", "maps/position_infinite.json: not valid JSON",
                "number overflow"},
        Hostile{"maps/body_turned_1e39", "maps/body_turned_1e39.json: root.children[0].rotation",
                "degrees"},
        Hostile{"maps/body_negative_damping",
                "maps/body_negative_damping.json: root.children[0].components[0].fields."
                "linearDamping",
                "from 0 to 10000"},
        Hostile{"maps/body_negative_angular_damping",
                "root.children[0].components[0].fields.angularDamping", "from 0 to 10000"},
        Hostile{"maps/float_field_1e39", "root.children[0].components[0].fields.mass",
                "out of range"},
        Hostile{"maps/int_field_too_big",
                "maps/int_field_too_big.json: root.components[0].fields.sortingOrder",
                "out of range"},
        Hostile{"maps/layer_2_pow_32", "maps/layer_2_pow_32.json: root.children[0].layer", "0..31"},
        Hostile{"maps/sprite_huge", "maps/sprite_huge.json: root.components[0].fields.sprite",
                "23400x23400"},
        Hostile{"maps/deep_children", "maps/deep_children.json: line 1, column",
                "nested deeper than 64"},
        Hostile{"maps/deep_brackets", "maps/deep_brackets.json: line 1, column",
                "nested deeper than 64"},
        Hostile{"maps/chain_0", "maps/chain_0.json: root.children[1].template",
                "more than 16 deep"},
        Hostile{"maps/doubling_0", "maps/doubling_0.json: root.children[0].template",
                "more than 16 deep"},
        // The last 15 of them: 2^15 copies placed.
        Hostile{"maps/doubling_11", "maps/doubling_11.json: root.children[",
                "more than 4000 templates"},
        Hostile{"maps/wide", "maps/wide.json: root.children[9]", "more than 20000 objects"},
        Hostile{"maps/tall_0", "maps/tall_0.json: root.children[0]", "deeper than 48 levels"}));

class RefusedSprites : public HostileAssetTest, public ::testing::WithParamInterface<Hostile> {};

// Sprite::Load is called directly, so the reason is read from the error string alone; no object is
// placed and no frame runs.
TEST_P(RefusedSprites, AreRefusedBeforeTheyAreDecoded) {
    const Hostile& bad = GetParam();
    std::string error;
    EXPECT_EQ(Sprite::Load(bad.name, &error), nullptr);
    EXPECT_NE(error.find(bad.errorNames), std::string::npos) << error;
    EXPECT_NE(error.find(bad.errorSays), std::string::npos) << error;
}

// The declared size has to decide: 23400 x 23400 is 547,560,000 pixels, about 2.2 GB at four bytes
// each, and 100000 x 100000 would need 40 GB.
INSTANTIATE_TEST_SUITE_P(
    Hostile, RefusedSprites,
    ::testing::Values(Hostile{"sprites/huge_declared", "huge_declared.svg", "23400x23400 pixels"},
                      Hostile{"sprites/big_at_raster_scale", "big_at_raster_scale.svg",
                              "32000x32000 pixels at its rasterScale"},
                      Hostile{"sprites/no_size", "no_size.svg", "declares no size"},
                      Hostile{"sprites/many_segments", "many_segments.svg",
                              "numbers, more than the 50000"},
                      Hostile{"sprites/huge", "huge.png", "100000x100000 pixels"}));

// Code (a tween, a game rule) can still move a body where physics cannot
// follow, or set a damping it cannot take: that is refused, and the body
// stays simulated.
TEST_F(HostileAssetTest, BodiesMovedOutOfRangeStayWhereTheyWere) {
    // The ball runs for two frames first, so that the body is known to be simulated before
    // anything is refused.
    SceneObject* ball = harness.Instantiate("maps/ball");
    ASSERT_NE(ball, nullptr) << harness.log().Text();
    harness.Step(2);
    auto* body = ball->GetComponent<RigidBody>();
    ASSERT_TRUE(body->IsSimulated());
    harness.log().Clear();
    // 1e30 is a finite float, so a test for infinity or NaN would let it through; only a range
    // check stops it.
    ball->SetPosition({1e30f, 0.0f, 0.0f});
    body->SetLinearDamping(-1.0f);
    harness.Step(2);
    EXPECT_TRUE(harness.log().Contains(LogLevel::Error, "outside what physics can hold"))
        << harness.log().Text();
    EXPECT_TRUE(harness.log().Contains(LogLevel::Warning, "Ignoring the damping"));
    EXPECT_EQ(body->linearDamping(), 0.0f);
    // The object was sent to 1e30, but the body must still be near its start. The harness has to
    // step before this can be judged, as must the logged error.
    EXPECT_LT(std::abs(body->position().x), 1.0f);
    // The same body is used again, so one refusal must not cut it off from later moves.
    ball->SetPosition({3.0f, 0.0f, 0.0f});
    harness.Step(2);
    EXPECT_NEAR(body->position().x, 3.0f, 0.1f) << "a sound move is taken again";
}

}  // namespace
}  // namespace ph
