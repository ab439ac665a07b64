#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/HeadlessHarness.h"
#include "platform/assets/AssetBuilder.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/reflection/TypeInfo.h"
#include "platform/scene/ObjectCloner.h"
#include "platform/scene/SceneObject.h"
#include "support/LifecycleRecorder.h"
#include "support/TestPaths.h"

namespace ph {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using test::LifecycleRecorder;

// Everything a copy is made of: names, order, activation, transforms,
// components and every field value (a reference as the path of its target,
// so one into the template instead of the copy shows).
json Dump(const SceneObject& o) {
    auto vec = [](Vec3 v) { return json::array({v.x, v.y, v.z}); };
    json out = {{"name", o.name()},
                {"tag", o.tag()},
                {"layer", o.layer()},
                {"active", o.activeSelf()},
                {"position", vec(o.localPosition())},
                {"rotation", vec(o.localEulerAngles())},
                {"scale", vec(o.localScale())}};
    for (const auto& c : o.components()) {
        json fields = json::object();
        for (const FieldInfo& f : c->typeInfo()->fields) fields[f.name] = f.write(c.get());
        out["components"].push_back(
            {{"type", c->typeInfo()->name}, {"enabled", c->enabled()}, {"fields", fields}});
    }
    for (const auto& child : o.children()) out["children"].push_back(Dump(*child));
    return out;
}

json DumpCopy(const SceneObject& prototype) {
    std::unique_ptr<SceneObject> copy = ObjectCloner::Clone(prototype);
    copy->SetName("Copy");
    return Dump(*copy);
}

int CountObjects(const SceneObject& o) {
    int n = 1;
    for (const auto& child : o.children()) n += CountObjects(*child);
    return n;
}

// Every shipped template copies exactly as it did when a cached template held
// full copies of the templates it places: built once with placed templates
// copied in full, once as the cache builds it, and both copied.
TEST(TemplateSharingTest, EveryShippedTemplateCopiesAsWhenPlacementsWereCopiedInFull) {
    HeadlessHarness harness;
    AssetDatabase& db = AssetDatabase::Get();
    fs::path root = AssetDatabase::BuiltInRoot();
    int compared = 0;
    for (const auto& file : fs::recursive_directory_iterator(root)) {
        if (file.path().extension() != ".json") continue;
        std::string name = fs::relative(file.path(), root).replace_extension().generic_string();
        json doc;
        if (!db.ReadJson(name, doc, nullptr) || !doc.is_object() ||
            doc.value("kind", std::string()) != "template") {
            continue;
        }
        std::string error;
        const SceneObject* shared = db.LoadTemplate(name, &error);
        ASSERT_NE(shared, nullptr) << error;
        AssetBuilder expand(name + ".json", AssetBuilder::Placing::Expand);
        ASSERT_TRUE(expand.Begin(doc, AssetBuilder::Kind::Template) && expand.RunToEnd())
            << expand.error();
        auto full = expand.TakeRoots();
        json expected = DumpCopy(*full.front());
        json got = DumpCopy(*shared);
        ASSERT_TRUE(got == expected)
            << name << " differs: " << json::diff(expected, got).dump().substr(0, 2000);
        EXPECT_EQ(CountObjects(*ObjectCloner::Clone(*shared)), db.TemplateStatsOf(name)->objects)
            << name;
        ++compared;
    }
    EXPECT_GT(compared, 100);
    EXPECT_GT(db.CachedTemplates().sharedPlacements, 1000) << "the shipped levels share pieces";
}

class SharedPlacementTest : public ::testing::Test {
  protected:
    HeadlessHarness harness{{.extraAssetRoots = {test::FixturesRoot() / "core"}}};

    static LifecycleRecorder* Recorder(SceneObject* root, const char* path, int index = 0) {
        SceneObject* o = root->FindChild(path);
        if (!o) return nullptr;
        int seen = 0;
        for (const auto& c : o->components()) {
            if (auto* r = dynamic_cast<LifecycleRecorder*>(c.get()); r && seen++ == index) return r;
        }
        return nullptr;
    }
};

// Overrides of a placed root, references between and into placed templates,
// and the children a placement adds, in copies of a template that shares
// what it places.
TEST_F(SharedPlacementTest, CopiesTakeOverridesAndReferencesOfSharedPlacements) {
    AssetDatabase& db = AssetDatabase::Get();
    int sharedBefore = db.CachedTemplates().sharedPlacements;
    ASSERT_NE(db.LoadTemplate("templates/shared_level"), nullptr);
    EXPECT_EQ(db.CachedTemplates().sharedPlacements - sharedBefore, 5);
    for (int copy = 0; copy < 2; ++copy) {
        SceneObject* level = harness.Instantiate("templates/shared_level");
        ASSERT_NE(level, nullptr) << harness.log().Text();
        LifecycleRecorder* first = Recorder(level, "First");
        LifecycleRecorder* second = Recorder(level, "SecondRenamed");
        LifecycleRecorder* watcher = Recorder(level, "Watcher");
        ASSERT_TRUE(first && second && watcher) << harness.log().Text();
        EXPECT_EQ(first->label, "piece") << "an override stays with its own placement";
        EXPECT_EQ(Recorder(level, "First/Inner")->buddy.get(), first);
        EXPECT_EQ(second->label, "second");
        EXPECT_EQ(second->buddy.get(), watcher) << "an override's reference points into the copy";
        EXPECT_EQ(level->FindChild("SecondRenamed")->localPosition().x, 2.0f);
        LifecycleRecorder* secondInner = Recorder(level, "SecondRenamed/InnerRenamed");
        ASSERT_NE(secondInner, nullptr) << "an override renames inside a shared placement";
        EXPECT_EQ(secondInner->label, "second-inner") << "a later override finds the new name";
        EXPECT_EQ(secondInner->buddy.get(), Recorder(level, "Third/Inner"));
        EXPECT_EQ(secondInner->object()->localPosition().y, 5.0f);
        EXPECT_EQ(Recorder(level, "First/Inner")->label, "inner");
        EXPECT_EQ(level->FindChild("SecondRenamed")->GetChild(1)->name(), "Extra")
            << "a placement's own children come after the template's";
        EXPECT_EQ(watcher->buddy.get(), Recorder(level, "Third/Inner"))
            << "a reference into a shared placement points into the copy";
        EXPECT_EQ(Recorder(level, "Fifth/Inner")->label, "inner-by-ref");
        EXPECT_EQ(Recorder(level, "Fifth")->label, "root-by-ref");
        EXPECT_EQ(Recorder(level, "Watcher", 1)->buddy.get(), Recorder(level, "Fourth"))
            << "a reference to a shared placement yields a component of the placed root";
    }
    const SceneObject* piece = db.LoadTemplate("templates/shared_piece");
    EXPECT_EQ(piece->GetComponent<LifecycleRecorder>()->label, "piece")
        << "the placed template itself is untouched";

    // A document placing this one reaches ids inside its shared placements.
    SceneObject* outer = harness.Instantiate("templates/shared_outer");
    ASSERT_NE(outer, nullptr) << harness.log().Text();
    EXPECT_EQ(Recorder(outer, "LooksInside", 0)->buddy.get(),
              Recorder(outer, "Level/Fourth/Inner"));
    EXPECT_EQ(Recorder(outer, "LooksInside", 1)->buddy.get(),
              Recorder(outer, "Level/SecondRenamed/Extra"));
    // Overrides of a document placing it reach through its shared placements.
    EXPECT_EQ(Recorder(outer, "Shared/SecondRenamed/InnerRenamed")->label, "from-outer");
    EXPECT_EQ(Recorder(outer, "Level/SecondRenamed/InnerRenamed")->label, "second-inner");
    EXPECT_FALSE(outer->FindChild("Shared/Fourth/Inner")->activeSelf());
    EXPECT_TRUE(outer->FindChild("Level/Fourth/Inner")->activeSelf());
}

// Each template places the one before twice: a full copy doubles at every
// step, the cache does not. The first over the object limit is refused as
// before, naming its file and place.
TEST(TemplateSharingTest, ACacheOfTemplatesPlacingEachOtherGrowsWithTheFilesNotTheCopies) {
    test::TempDir dir("pinhaven-doubling");
    constexpr int kLevels = 16;
    for (int i = 0; i < kLevels; ++i) {
        json children = json::array();
        for (int k = 0; k < 4; ++k) children.push_back({{"name", "O" + std::to_string(k)}});
        for (int k = 0; i > 0 && k < 2; ++k) {
            children.push_back({{"template", "chain/c" + std::to_string(i - 1)}});
        }
        fs::create_directories(dir.path() / "chain");
        std::ofstream(dir.path() / ("chain/c" + std::to_string(i) + ".json"))
            << json{{"kind", "template"}, {"root", {{"name", "C"}, {"children", children}}}};
    }
    HeadlessHarness harness{{.extraAssetRoots = {dir.path()}}};
    AssetDatabase& db = AssetDatabase::Get();
    AssetDatabase::TemplateCacheSize before = db.CachedTemplates();
    std::string error;
    EXPECT_EQ(db.LoadTemplate("chain/c15", &error), nullptr);
    EXPECT_NE(error.find("chain/c11.json: root.children[5]: the document builds more than 20000 "
                         "objects"),
              std::string::npos)
        << error;
    AssetDatabase::TemplateCacheSize after = db.CachedTemplates();
    // c0 to c10 are held, each with its root, four objects and two stand-ins
    // (c0 has none): 75 objects, where full copies would hold 20,470.
    EXPECT_EQ(after.templates - before.templates, 11);
    EXPECT_EQ(after.objects - before.objects, 5 + 10 * 7);
    EXPECT_EQ(after.sharedPlacements - before.sharedPlacements, 20);
    SceneObject* copy = harness.Instantiate("chain/c10");
    ASSERT_NE(copy, nullptr) << harness.log().Text();
    EXPECT_EQ(CountObjects(*copy), 10235);
    EXPECT_EQ(copy->FindChild("C/C/C/C/C/C/C/C/C/C/O3")->name(), "O3");
}

// Overrides inside shared placements are read onto every copy, so what they
// read is bounded like the objects are: here 1,000 overrides on one piece,
// placed 40 times.
TEST(TemplateSharingTest, OverridesReadOntoEachCopyAreBounded) {
    test::TempDir dir("pinhaven-overrides");
    fs::create_directories(dir.path() / "amp");
    json recorder = {{"type", "LifecycleRecorder"}};
    std::ofstream(dir.path() / "amp/piece.json")
        << json{{"kind", "template"}, {"root", {{"name", "P"}, {"components", {recorder}}}}};
    json overrides = json::array();
    for (int i = 0; i < 1000; ++i) {
        overrides.push_back(
            {{"path", ""}, {"component", "LifecycleRecorder"}, {"fields", {{"label", "x"}}}});
    }
    json one = {{"template", "amp/piece"}, {"overrides", overrides}};
    std::ofstream(dir.path() / "amp/one.json")
        << json{{"kind", "template"}, {"root", {{"name", "One"}, {"children", {one}}}}};
    json many = json::array();
    for (int i = 0; i < 40; ++i) many.push_back({{"template", "amp/one"}});
    std::ofstream(dir.path() / "amp/many.json")
        << json{{"kind", "template"}, {"root", {{"name", "Many"}, {"children", many}}}};
    HeadlessHarness harness{{.extraAssetRoots = {dir.path()}}};
    std::string error;
    ASSERT_NE(AssetDatabase::Get().LoadTemplate("amp/one", &error), nullptr) << error;
    EXPECT_EQ(AssetDatabase::Get().LoadTemplate("amp/many", &error), nullptr);
    EXPECT_NE(error.find("amp/many.json: root.children[33]: overrides set more than 100000 values"),
              std::string::npos)
        << error;
}

}  // namespace
}  // namespace ph
