/*
 * Loads faulty and sound assets from the core fixture folder and checks what comes back, what is
 * logged and what keeps running. Bad templates are tried twice, by LoadTemplate with an error
 * string and by Instantiate, whose refusal shows in the log. Two more tests cover a refused scene
 * change and a template placed inside another. Each test has its own harness, which must exist
 * before AssetDatabase::Get() is asked for fixture assets.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/app/HeadlessHarness.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/scene/SceneObject.h"
#include "support/LifecycleRecorder.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

using test::LifecycleRecorder;

class AssetValidationTest : public ::testing::Test {
  protected:
    HeadlessHarness harness{{.extraAssetRoots = {test::FixturesRoot() / "core"}}};
};

struct BadAsset {
    const char* name;
    // For a fault inside a document this holds the file and the JSON path:
    // root.children[0].components[0] is the first component of the root's first child.
    const char* errorNames;  // the file and the place in it
    const char* errorSays;
};

// Test names show the asset, not the bytes of the record.
void PrintTo(const BadAsset& bad, std::ostream* os) {
    *os << bad.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one AssetValidationTest already has.
class RefusedTemplates : public AssetValidationTest,
                         public ::testing::WithParamInterface<BadAsset> {};

TEST_P(RefusedTemplates, AreReportedWithFileAndPlaceAndTheGameGoesOn) {
    const BadAsset& bad = GetParam();
    std::string error;
    EXPECT_EQ(AssetDatabase::Get().LoadTemplate(bad.name, &error), nullptr);
    EXPECT_NE(error.find(bad.errorNames), std::string::npos) << error;
    EXPECT_NE(error.find(bad.errorSays), std::string::npos) << error;
    // Instantiating it logs the refusal and returns nothing; frames go on.
    harness.log().Clear();
    // With the log just cleared, the error found below must come from this call and not from the
    // LoadTemplate above.
    EXPECT_EQ(SceneObject::Instantiate(bad.name), nullptr);
    EXPECT_TRUE(harness.log().Contains(LogLevel::Error, bad.errorNames)) << harness.log().Text();
    harness.Step(2);
}

// The last two names try to leave the asset roots, one through ".." and one as an absolute path.
// They must be refused like broken files, with the name as given in the error.
INSTANTIATE_TEST_SUITE_P(
    Core, RefusedTemplates,
    ::testing::Values(
        BadAsset{"bad/unknown_type", "bad/unknown_type.json: root.components[0]", "NoSuchThing"},
        BadAsset{"bad/unknown_field", "bad/unknown_field.json: root.children[0].components[0]",
                 "colour"},
        BadAsset{"bad/wrong_type", "bad/wrong_type.json: root.components[0].fields.label", ""},
        BadAsset{"bad/dangling_ref", "bad/dangling_ref.json: root.components[0].fields.buddy",
                 "nobody"},
        BadAsset{"bad/bad_override", "bad/bad_override.json: root.children[0].overrides[0]",
                 "Missing"},
        BadAsset{"bad/not_json", "bad/not_json.json", ""},
        BadAsset{"bad/missing_file", "bad/missing_file", ""},
        BadAsset{"../core/templates/coin", "../core/templates/coin", ".."},
        BadAsset{"/etc/passwd", "/etc/passwd", ""}));

TEST_F(AssetValidationTest, ARefusedSceneLeavesTheCurrentOneRunning) {
    ASSERT_TRUE(harness.LoadScenePath("scenes/start"));
    EXPECT_FALSE(harness.LoadScenePath("bad/scene_with_error"));
    EXPECT_TRUE(
        harness.log().Contains(LogLevel::Error, "bad/scene_with_error.json: objects[1].layer"))
        << harness.log().Text();
    // Frames run before the lookups, so a scene change put off to the next frame would show too:
    // Level/Pin would be gone.
    harness.Step(2);
    EXPECT_NE(harness.Find("Level/Pin"), nullptr);
    EXPECT_EQ(harness.Find("Ok"), nullptr);
}

TEST_F(AssetValidationTest, NestedTemplatesTakeOverridesAndResolveReferences) {
    SceneObject* level = harness.Instantiate("templates/level_with_piece");
    ASSERT_NE(level, nullptr) << harness.log().Text();
    // Paths run from the placed root, so Left and Left/Child are two recorders of one placement.
    // The override must reach the child and leave the root's label alone.
    auto* leftChild = level->FindChild("Left/Child")->GetComponent<LifecycleRecorder>();
    auto* leftRoot = level->FindChild("Left")->GetComponent<LifecycleRecorder>();
    auto* watcher = level->FindChild("Watcher")->GetComponent<LifecycleRecorder>();
    EXPECT_EQ(leftChild->label, "left-child");
    EXPECT_EQ(leftRoot->label, "root") << "the template's own values stay where not overridden";
    EXPECT_EQ(watcher->buddy.get(), watcher)
        << "a reference points into the copy, not the template";
    // The template itself is untouched by the override: a plain copy has its own label.
    SceneObject* pair = harness.Instantiate("templates/recorded_pair");
    EXPECT_EQ(pair->FindChild("Child")->GetComponent<LifecycleRecorder>()->label, "child");
}

}  // namespace
}  // namespace ph
