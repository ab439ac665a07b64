/*
 * Edits level documents as JSON: a level is read whole, chosen fields of one component are changed
 * in memory, and the document is written back. CountAndWrite also builds the same level as live
 * objects, lets its controller count, and copies the numbers from those objects into the document.
 * The link between the two is the path of object names, which PathBelow takes from the live scene
 * and SetFieldsAt follows in the file. The file is written last, so a failed lookup leaves it as
 * it was.
 */
#include "level/state/LevelTotalsTool.h"

#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "level/characters/TargetObject.h"
#include "level/state/LevelController.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/scene/SceneObject.h"

namespace ph {
namespace {

// Ordered, so the level's file keeps its keys in the order they were written.
using json = nlohmann::ordered_json;

// Sets fields of `component` on the object `node` describes: in its own
// component entry when the object is written out here, or as an override of
// the placed template it is (or lies in, at `innerPath`).
bool SetFields(json& node, const std::vector<std::string>& innerPath, const std::string& component,
               const json& fields) {
    // A non-empty inner path means the object lies inside a placed template, so the components
    // written at this node belong to another object and are passed over.
    if (innerPath.empty() && node.contains("components")) {
        for (json& entry : node["components"]) {
            if (entry.value("type", "") != component) continue;
            // Only the given keys are set. Other fields of the component keep their values, and an
            // existing key keeps its place in the order.
            for (auto& [key, value] : fields.items()) entry["fields"][key] = value;
            return true;
        }
    }
    // With neither a matching component entry nor a template there is nothing to attach the fields
    // to, and the caller turns this false into its error.
    if (!node.contains("template")) return false;
    std::string path;
    for (const std::string& part : innerPath) path += (path.empty() ? "" : "/") + part;
    // Indexing creates a null "overrides" when the node has none. The loop then runs zero times
    // and push_back turns the null into an array.
    json& overrides = node["overrides"];
    for (json& o : overrides) {
        // An existing override for the same path and component is extended, so running the tool
        // again does not pile up duplicates. An empty path stands for the template's own root.
        if (o.value("path", "") == path && o.value("component", "") == component) {
            for (auto& [key, value] : fields.items()) o["fields"][key] = value;
            return true;
        }
    }
    overrides.push_back({{"path", path}, {"component", component}, {"fields", fields}});
    return true;
}

// Follows object names from the level's root down to `names`, stopping at a
// placed template (whose inside is not in this file).
bool SetFieldsAt(json& root, const std::vector<std::string>& names, const std::string& component,
                 const json& fields) {
    // For the names "Box", "Lid" where "Box" is a placed template, the walk stops at "Box" with
    // depth 1, and "Lid" is left as the inner path of an override on "Box".
    json* node = &root;
    size_t depth = 0;
    while (depth < names.size() && !node->contains("template")) {
        json* next = nullptr;
        if (node->contains("children")) {
            for (json& child : (*node)["children"]) {
                if (child.value("name", "") == names[depth]) {
                    next = &child;
                    break;
                }
            }
        }
        // A name not found ends the walk with names left over. The node reached is not a template,
        // so SetFields then returns false.
        if (!next) break;
        node = next;
        ++depth;
    }
    std::vector<std::string> inner(names.begin() + static_cast<long>(depth), names.end());
    return SetFields(*node, inner, component, fields);
}

// Lists the names from just below `root` down to `object`, outermost first, as SetFieldsAt expects
// them. The root's own name is left out, and the root itself gives an empty list.
std::vector<std::string> PathBelow(const SceneObject* object, const SceneObject* root) {
    std::vector<std::string> names;
    for (const SceneObject* o = object; o && o != root; o = o->parent())
        names.insert(names.begin(), o->name());
    return names;
}

// The level's file and its document; false (with `error`) when it is not a
// template document.
bool ReadLevelFile(const std::string& name, std::filesystem::path& file, json& doc,
                   std::string& error) {
    const std::string asset = "maps/" + name;
    auto found = AssetDatabase::Get().Locate(asset, ".json", &error);
    std::string text;
    if (!found || !AssetDatabase::Get().ReadText(asset, ".json", text, &error)) return false;
    // With exceptions turned off, malformed text gives a discarded value, which is tested on the
    // next line.
    doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.contains("root")) {
        error = "not a template document";
        return false;
    }
    file = *found;
    return true;
}

// Rewrites the whole file with two-space indentation, so any other layout in it is not kept. A
// file that cannot be opened leaves the stream failed, which the test after the output reports.
bool WriteLevelFile(const std::filesystem::path& file, const json& doc, std::string& error) {
    std::ofstream out(file, std::ios::trunc);
    out << doc.dump(2) << '\n';
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace

bool LevelTotalsTool::WriteControllerFields(const std::string& name, const std::string& fieldsJson,
                                            std::string& error) {
    std::filesystem::path file;
    json doc;
    if (!ReadLevelFile(name, file, doc, error)) return false;
    const json fields = json::parse(fieldsJson, nullptr, false);
    // Text that does not parse, or is not an object, is refused before the document is touched.
    // The empty name list addresses the level's root.
    if (!fields.is_object() || !SetFieldsAt(doc["root"], {}, "LevelController", fields)) {
        error = "the level controller is not written in this file";
        return false;
    }
    return WriteLevelFile(file, doc, error);
}

bool LevelTotalsTool::CountAndWrite(const std::string& name, std::string& summary,
                                    std::string& error) {
    std::filesystem::path file;
    json doc;
    // Read before anything is built, so an unreadable file ends the call with no objects to clean
    // up.
    if (!ReadLevelFile(name, file, doc, error)) return false;
    SceneObject* level = SceneObject::Instantiate("maps/" + name);
    LevelController* controller = level ? level->GetComponent<LevelController>() : nullptr;
    if (!controller) {
        error = level ? "its root has no LevelController" : "it cannot be built";
        return false;
    }
    // Must run before the fields are copied below, since the document takes its totals from the
    // live controller.
    controller->LoadCountNodeTarget();
    json& root = doc["root"];
    if (!SetFieldsAt(root, {}, "LevelController",
                     {{"nodeTotalMax", controller->nodeTotalMax},
                      {"nodeTotalWin", controller->nodeTotalWin},
                      {"targetTotalMax", controller->targetTotalMax}})) {
        error = "the level controller is not written in this file";
        SceneObject::Destroy(level);
        return false;
    }
    summary = name + ": nodeTotalMax " + std::to_string(controller->nodeTotalMax) +
              ", nodeTotalWin " + std::to_string(controller->nodeTotalWin) + ", targetTotalMax " +
              std::to_string(controller->targetTotalMax);
    // A level without a collecting container is accepted: only the controller's totals are written
    // then.
    if (TargetObject* container = level->GetComponentInChildren<TargetObject>(true)) {
        // The controller's new totals are in the document by now, but only in memory. Failing here
        // returns before the write, so the file never receives half of the result.
        if (!SetFieldsAt(root, PathBelow(container->object(), level), "TargetObject",
                         {{"targetCompleteCondition", container->targetCompleteCondition},
                          {"targetTagName", container->targetTagName}})) {
            error =
                "the container \"" + container->object()->Path() + "\" is not found in the file";
            SceneObject::Destroy(level);
            return false;
        }
        summary += "; container \"" + container->object()->name() + "\" needs " +
                   std::to_string(container->targetCompleteCondition);
    }
    // The level can go now, because the document and the summary hold copies of its values.
    SceneObject::Destroy(level);
    return WriteLevelFile(file, doc, error);
}

int LevelTotalsTool::Run(const std::vector<std::string>& names,
                         const std::optional<std::filesystem::path>& assetsDir) {
    HarnessOptions options;
    // The extra asset root has to be in the options before the harness is constructed from them.
    if (assetsDir) options.extraAssetRoots.push_back(*assetsDir);
    HeadlessHarness harness(options);
    int failures = 0;
    // One failed level does not stop the rest. With three names and one failure, the other two are
    // still written and the result is 1.
    for (const std::string& name : names) {
        std::string summary;
        std::string error;
        if (CountAndWrite(name, summary, error)) {
            std::printf("%s\n", summary.c_str());
        } else {
            std::fprintf(stderr, "pinhaven: %s: %s\n", name.c_str(), error.c_str());
            ++failures;
        }
        harness.Step(1);
    }
    if (names.empty()) std::fprintf(stderr, "pinhaven: --count-level-totals needs level names\n");
    // An empty list counts as a failure too, although no level failed.
    return failures == 0 && !names.empty() ? 0 : 1;
}

}  // namespace ph
