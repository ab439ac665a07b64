#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/TemplateIds.h"
#include "platform/assets/TemplatePlacement.h"
#include "platform/reflection/FieldReader.h"

namespace ph {

class SceneObject;
class Component;

// Builds dormant objects from a scene or template document, in two phases:
// first every object and component is created (so every id is known), then
// every field is read and every override applied. The work is split into
// units so that a background scene load can spread it over frames and report
// real progress. Any error stops the build; the error names the file and the
// place inside it ("objects[0].components[1].fields.speed: ...").
//
// A template built for the cache keeps the templates it places as shared
// references (a stand-in object and a TemplatePlacement): what their
// overrides set inside them is kept for the copies, and a reference to an id
// inside one names a placeholder that copies resolve. The document's root,
// and every placement of a scene (which goes live as it is built), are full
// copies.
class AssetBuilder : public FieldReader {
  public:
    enum class Kind { Scene, Template };
    // Expand copies every placed template in full, as the cache did before
    // it shared them (tests compare the two).
    enum class Placing { Share, Expand };

    explicit AssetBuilder(std::string file, Placing placing = Placing::Share);
    ~AssetBuilder() override;

    bool Begin(const nlohmann::json& document, Kind kind);
    // Does up to `units` units of work; true when there is no more to do
    // (finished or failed).
    bool Step(int units);
    bool RunToEnd() {
        while (!Step(1 << 30)) {
        }
        return !failed();
    }

    int totalUnits() const { return total_; }
    int doneUnits() const { return done_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    std::vector<std::unique_ptr<SceneObject>> TakeRoots();
    // Where each id is in a full copy; taken before the roots.
    TemplateIds TakeIds();
    // The placed templates with an id, where their roots are in a full copy.
    PlacedTemplateIds TakePlacedIds();
    // The shared placements of the built template, by stand-in object.
    std::unordered_map<const SceneObject*, TemplatePlacement> TakePlacements();
    // What the build made: objects (with placed copies), templates placed,
    // and the deepest nesting of objects.
    TemplateStats stats() const { return {objects_, placed_, height_, overrideValues_}; }

  protected:
    bool ResolveId(const std::string& id, SceneObject*& object, Component*& component,
                   std::string& error) override;

  private:
    struct NodeJob {
        const nlohmann::json* node;
        SceneObject* parent;   // null for roots
        std::string at;        // place in the document, for errors
        int depth;             // 1 for a root
        bool reached = false;  // inside a placement that overrides inside it
    };
    struct FieldJob {
        Component* component;
        const nlohmann::json* fields;
        std::string at;
    };
    struct OverrideJob {
        SceneObject* instance;
        std::string instanceId;
        const nlohmann::json* override;
        std::string at;
    };
    struct Target {
        SceneObject* object = nullptr;
        Component* component = nullptr;
    };
    // A placed template with an id, whose ids are "id/inner".
    struct Placed {
        SceneObject* instance;  // its copy, or its stand-in
        std::shared_ptr<const TemplateEntry> entry;
    };

    int CountUnits(const nlohmann::json& node) const;
    bool BuildNode(const NodeJob& job);
    bool BuildPlain(const NodeJob& job, std::unique_ptr<SceneObject>& out);
    bool BuildInstance(const NodeJob& job, std::unique_ptr<SceneObject>& out);
    // Where an override's path leads inside a shared placement of this document.
    struct ViewPlace {
        TemplatePlacement* owner = nullptr;  // null: an object of this document
        std::vector<int> location;           // from the placement's root
        std::string name;                    // the object's name there
    };
    const TemplatePlacement* StandIn(const SceneObject* object) const;
    SceneObject* FindInView(SceneObject* start, std::string_view path, ViewPlace& inside);
    // `component`: the index of one named by its id, or -1 to find it by type.
    bool DeferInside(const OverrideJob& job, const SceneObject& target, const ViewPlace& inside,
                     int component = -1);
    const SceneObject* NodeInView(const SceneObject* from, const std::vector<int>& location) const;
    bool DeferFields(const OverrideJob& job, TemplatePlacement::Override deferred,
                     TemplatePlacement& owner, const Component& original, int index);
    TemplateIdLocation ExpandedLocation(SceneObject* root, SceneObject* object) const;
    bool ApplyCommon(const nlohmann::json& node, SceneObject& object, const std::string& at,
                     bool isInstance);
    bool AddComponents(const nlohmann::json& list, SceneObject& object, const std::string& at);
    bool AddChildren(const nlohmann::json& list, SceneObject& object, const std::string& at,
                     int depth);
    // Counts built objects against the limits of AssetLimits.
    bool CountObjects(const std::string& at, int objects, int placed, int depth);
    bool CountOverrideValues(const std::string& at, int values);
    bool RegisterId(const std::string& id, Target target, const std::string& at);
    bool RegisterPlaced(const std::string& id, Placed placed, const std::string& at);
    // "placed/inner": which placed template, and where inside it.
    const Placed* FindPlaced(const std::string& id, TemplateIdLocation& at) const;
    SceneObject* PlaceholderFor(SceneObject* standIn, const std::vector<int>& location);
    bool ReadFields(const FieldJob& job);
    bool ApplyOverride(const OverrideJob& job);
    bool Fail(const std::string& at, const std::string& message);

    std::string file_;
    Placing placing_;
    Kind kind_ = Kind::Scene;
    nlohmann::json document_;
    std::vector<NodeJob> nodeJobs_;  // a stack: pre-order
    std::vector<FieldJob> fieldJobs_;
    std::vector<OverrideJob> overrideJobs_;
    size_t nextField_ = 0;
    size_t nextOverride_ = 0;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::unordered_map<std::string, Target> ids_;
    std::vector<std::pair<std::string, Target>> idOrder_;
    std::unordered_map<std::string, Placed> placedIds_;
    std::set<std::string> slashIds_;  // the document's own ids with a "/"
    std::unordered_map<const SceneObject*, TemplatePlacement> placements_;
    // While an override waiting for the copies is checked: the ids it uses.
    std::vector<std::pair<std::string, std::pair<SceneObject*, Component*>>>* recordRefs_ = nullptr;
    int objects_ = 0;
    int placed_ = 0;
    int height_ = 0;
    int overrideValues_ = 0;
    int total_ = 0;
    int done_ = 0;
    std::string error_;
};

}  // namespace ph
