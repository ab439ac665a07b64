/*
 * Checks that skeleton documents are either refused with an error naming the exact place of the
 * fault, or loaded whole. The refusal cases build small JSON texts from shared fragments and hand
 * them straight to SkeletonLoader::FromText. The last test goes through SkeletonData::Load
 * instead, with the figure asset, and also covers sharing and a missing path.
 */
#include <gtest/gtest.h>

#include <string>

#include "SkeletonTestScene.h"
#include "platform/skeleton/SkeletonLoader.h"
#include "support/CaseNames.h"

namespace ph::test {
namespace {

// Wraps a body of bones, slots, skins and animations into a document.
std::string Doc(const std::string& inner) {
    // Bone 0 is "root" and bone 1 is "arm". The fixed part ends in a comma, so `inner` must hold
    // at least one member and must not end in a comma itself, or the text would fail as bad JSON
    // before the intended fault is reached.
    return R"({ "kind": "skeleton", "bones": [ { "name": "root" }, { "name": "arm", "parent": "root" } ],)" +
           inner + "}";
}

// Ends in a comma, so another member has to follow. The slot's setup attachment is "fist", so a
// document using it also needs a skin that gives "hand" a "fist", or it is refused at
// slots[0].attachment.
const char* kSlots = R"("slots": [ { "name": "hand", "bone": "arm", "attachment": "fist" } ],)";
// Has no trailing comma, unlike kSlots: cases that go on to animations begin their text with one.
const char* kSkins =
    R"("skins": { "default": { "hand": { "fist": { "sprite": "sprites/test/red" } } } })";

struct BadCase {
    const char* what;
    std::string text;
    // Matched as a substring, so it can be just the path of keys and array indices leading to the
    // fault, without the wording around it.
    const char* where;  // expected in the error
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.what;
}

class SkeletonLoaderTest : public SkeletonTestScene,
                           public ::testing::WithParamInterface<BadCase> {};

// A faulty document is refused with an error that says where the fault is.
TEST_P(SkeletonLoaderTest, FaultyDocumentIsRefusedWithItsPlace) {
    const BadCase& c = GetParam();
    std::string error;
    // The name is only a label here, as the text is passed in directly. The error is expected to
    // show it with ".skeleton.json" added, so that a reader can find the document.
    auto data = SkeletonLoader::FromText(c.text, "skeletons/bad", error);
    EXPECT_EQ(data, nullptr) << c.what;
    EXPECT_NE(error.find("skeletons/bad.skeleton.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.where), std::string::npos) << c.what << ": " << error;
}

// Indices count from 0 and point at the entry that breaks the rule. With keys at times 1 and 0.5,
// the second is blamed, hence rotate[1].time. In "parent after child", bone 1 names a parent that
// appears only as bone 2, so the fault is bones[1].parent even though that bone exists. In
// "duration shorter than the keys", 0.5 is given while the last key is at 1, and the duration is
// blamed, not the key.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonLoaderTest,
    ::testing::Values(
        BadCase{"not JSON", "{ bones: ", "not valid JSON"},
        BadCase{"wrong kind", R"({ "kind": "template", "bones": [] })", "kind"},
        BadCase{"unknown key", Doc(R"("colour": 3)"), "colour: unknown key"},
        BadCase{
            "parent after child",
            R"({ "kind": "skeleton", "bones": [ { "name": "root" }, { "name": "a", "parent": "b" }, { "name": "b", "parent": "root" } ] })",
            "bones[1].parent"},
        BadCase{"two roots",
                R"({ "kind": "skeleton", "bones": [ { "name": "root" }, { "name": "b" } ] })",
                "bones[1]"},
        BadCase{
            "duplicate bone",
            R"({ "kind": "skeleton", "bones": [ { "name": "root" }, { "name": "root", "parent": "root" } ] })",
            "bones[1].name"},
        BadCase{"slot on a missing bone", Doc(R"("slots": [ { "name": "s", "bone": "leg" } ])"),
                "slots[0].bone"},
        BadCase{"setup attachment no skin has", Doc(std::string(kSlots) + R"("skins": {})"),
                "slots[0].attachment"},
        BadCase{
            "skin of a missing slot",
            Doc(std::string(kSlots) +
                R"("skins": { "default": { "foot": { "fist": { "sprite": "sprites/test/red" } } } })"),
            "skins.default.foot"},
        BadCase{
            "missing sprite",
            Doc(std::string(kSlots) +
                R"("skins": { "default": { "hand": { "fist": { "sprite": "sprites/test/nothing" } } } })"),
            "skins.default.hand.fist.sprite"},
        BadCase{
            "a wrong number",
            Doc(std::string(kSlots) +
                R"("skins": { "default": { "hand": { "fist": { "sprite": "sprites/test/red", "x": "1" } } } })"),
            "skins.default.hand.fist.x"},
        BadCase{
            "keys out of time order",
            Doc(std::string(kSlots) + kSkins +
                R"(, "animations": { "wave": { "bones": { "arm": { "rotate": [ { "time": 1, "angle": 0 }, { "time": 0.5, "angle": 9 } ] } } } })"),
            "animations.wave.bones.arm.rotate[1].time"},
        BadCase{
            "a bad curve",
            Doc(std::string(kSlots) + kSkins +
                R"(, "animations": { "wave": { "bones": { "arm": { "rotate": [ { "time": 0, "angle": 0, "curve": "bouncy" } ] } } } })"),
            "animations.wave.bones.arm.rotate[0].curve"},
        BadCase{
            "animation of a missing bone",
            Doc(std::string(kSlots) + kSkins +
                R"(, "animations": { "wave": { "bones": { "leg": { "rotate": [ { "angle": 0 } ] } } } })"),
            "animations.wave.bones.leg"},
        BadCase{
            "attachment key no skin has",
            Doc(std::string(kSlots) + kSkins +
                R"(, "animations": { "open": { "slots": { "hand": { "attachment": [ { "time": 0, "name": "palm" } ] } } } })"),
            "animations.open.slots.hand.attachment[0].name"},
        BadCase{
            "duration shorter than the keys",
            Doc(std::string(kSlots) + kSkins +
                R"(, "animations": { "wave": { "duration": 0.5, "bones": { "arm": { "rotate": [ { "time": 1, "angle": 0 } ] } } } })"),
            "animations.wave.duration"}),
    CaseNamedBy<&BadCase::what>{});

class SkeletonAssetTest : public SkeletonTestScene {};

// A well-formed document loads whole; an animation lasts until its last key
// unless it gives a duration.
TEST_F(SkeletonAssetTest, WellFormedDocumentLoads) {
    std::string error;
    // Kept in `data` so that the second Load of this path can be compared with it; equal pointers
    // mean one shared asset.
    auto data = SkeletonData::Load("skeletons/test/figure", &error);
    ASSERT_NE(data, nullptr) << error;
    EXPECT_EQ(data->bones.size(), 4u);
    // FindBone gives an index into `bones`, and `parent` is an index too: the head is bone 2 and
    // hangs from bone 1, keeping parents ahead of their children.
    EXPECT_EQ(data->FindBone("head"), 2);
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_EQ(data->slots[3].name, "eyes");
    ASSERT_NE(data->FindSkin("blue"), nullptr);
    EXPECT_EQ(data->defaultSkin()->name(), "default");
    // Other tests rely on these lengths. AnimationStateTest, for one, expects a "blink" queued
    // behind "jump" to start at 0.25 and end at 0.75.
    EXPECT_FLOAT_EQ(data->FindAnimation("jump")->duration(), 0.25f);
    EXPECT_FLOAT_EQ(data->FindAnimation("blink")->duration(), 0.5f);
    // The same path is the same shared asset.
    EXPECT_EQ(SkeletonData::Load("skeletons/test/figure"), data);
    // A missing skeleton is an error naming it.
    EXPECT_EQ(SkeletonData::Load("skeletons/test/none", &error), nullptr);
    EXPECT_NE(error.find("skeletons/test/none"), std::string::npos) << error;
}

}  // namespace
}  // namespace ph::test
