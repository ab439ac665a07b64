#include "platform/assets/AssetBuilder.h"

#include <algorithm>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetLimits.h"
#include "platform/assets/ObjectKeys.h"
#include "platform/assets/TemplateEntry.h"
#include "platform/reflection/TypeInfo.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/scene/ObjectCloner.h"
#include "platform/scene/SceneObject.h"

namespace ph {
namespace {

using json = nlohmann::json;

// Callers check is_object first, because key() throws on the elements of an array. The library's
// default object type iterates its keys in sorted order, so bad is the first unknown key by name,
// not by position in the file.
bool OnlyKeys(const json& o, std::initializer_list<const char*> allowed, std::string& bad) {
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (std::none_of(allowed.begin(), allowed.end(),
                         [&](const char* k) { return it.key() == k; })) {
            bad = it.key();
            return false;
        }
    }
    return true;
}

// Once a step finds no child, the remaining steps keep the null instead of following it. An empty
// path gives root itself.
SceneObject* Follow(SceneObject* root, const std::vector<int>& path) {
    SceneObject* o = root;
    for (int index : path) {
        o = o ? o->GetChild(index) : nullptr;
    }
    return o;
}

// Depth-first search that leaves in path the child indices leading to target: the third child of
// the first child gives {0, 2}. An index is popped only while nothing is found, so a hit survives
// the unwinding and a miss leaves path as it came in.
void RecordLocations(SceneObject* root, SceneObject* target, std::vector<int>& path, bool& found) {
    if (root == target) {
        found = true;
        return;
    }
    for (int i = 0; i < root->childCount() && !found; ++i) {
        path.push_back(i);
        RecordLocations(root->GetChild(i), target, path, found);
        if (!found) path.pop_back();
    }
}

Component* ComponentAt(const SceneObject& object, int index) {
    const auto& list = object.components();
    return index >= 0 && index < static_cast<int>(list.size())
               ? list[static_cast<size_t>(index)].get()
               : nullptr;
}

// Values in a JSON document, however nested.
int CountValues(const json& value) {
    // Containers count as values too: {"position": [1, 2, 3]} is one object, one array and three
    // numbers, so 5. The explicit stack keeps deep nesting off the call stack.
    int count = 0;
    std::vector<const json*> open{&value};
    while (!open.empty()) {
        const json* v = open.back();
        open.pop_back();
        ++count;
        if (v->is_structured()) {
            for (const json& item : *v) open.push_back(&item);
        }
    }
    return count;
}

// The component must belong to this object, since the loop has no other end.
int IndexOf(const SceneObject& object, const Component& component) {
    const auto& list = object.components();
    int index = 0;
    while (list[static_cast<size_t>(index)].get() != &component) ++index;
    return index;
}

// The name, components and children are not copied; callers pass the name to the constructor of
// the new object.
void CopyRootProperties(const SceneObject& from, SceneObject& to) {
    to.SetTag(from.tag());
    to.SetLayer(from.layer());
    to.SetActive(from.activeSelf());  // dormant: no hooks
    to.SetLocalPosition(from.localPosition());
    to.SetLocalEulerAngles(from.localEulerAngles());
    to.SetLocalScale(from.localScale());
}

}  // namespace

AssetBuilder::AssetBuilder(std::string file, Placing placing)
    : file_(std::move(file)), placing_(placing) {}
AssetBuilder::~AssetBuilder() = default;

// Keeps the first error, which is nearest the cause, and returns false in every case so that
// callers can return the call itself. For the file "a.json" it gives "a.json: root.components:
// expected a list of components". An empty message means that the text in at already ends with
// one.
bool AssetBuilder::Fail(const std::string& at, const std::string& message) {
    if (error_.empty()) {
        error_ = file_ + ": " + at;
        if (!message.empty()) error_ += (at.empty() ? "" : ": ") + message;
    }
    return false;
}

// Has to agree with the jobs that Step will run, or progress would not match the work: one per
// node, one per component with fields and one per override. A node with two components, one of
// them with fields, and a plain child counts 1 + 1 + 1 = 3. A malformed node counts 1, for the job
// that will report it.
int AssetBuilder::CountUnits(const json& node) const {
    if (!node.is_object()) return 1;
    int units = 1;
    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
        for (auto& c : *it) units += c.is_object() && c.contains("fields") ? 1 : 0;
    }
    if (auto it = node.find("overrides"); it != node.end() && it->is_array()) {
        units += static_cast<int>(it->size());
    }
    if (auto it = node.find("children"); it != node.end() && it->is_array()) {
        for (auto& child : *it) units += CountUnits(child);
    }
    return units;
}

bool AssetBuilder::Begin(const json& document, Kind kind) {
    kind_ = kind;
    // The jobs hold pointers into this member, so it must not change or be replaced while work is
    // queued.
    document_ = document;
    if (!document_.is_object()) return Fail("", "an asset document is a JSON object");
    std::string wantKind = kind == Kind::Scene ? "scene" : "template";
    auto k = document_.find("kind");
    if (k == document_.end() || !k->is_string() || k->get<std::string>() != wantKind) {
        return Fail("kind", "expected \"kind\": \"" + wantKind + "\"");
    }
    std::string bad;
    if (kind == Kind::Scene) {
        if (!OnlyKeys(document_, {"kind", "objects"}, bad)) return Fail(bad, "unknown key");
        auto objects = document_.find("objects");
        if (objects == document_.end() || !objects->is_array()) {
            return Fail("objects", "a scene lists its root objects in \"objects\"");
        }
        // nodeJobs_ is a stack, so the list is pushed backwards to build the roots in file order.
        for (size_t i = objects->size(); i-- > 0;) {
            nodeJobs_.push_back({&(*objects)[i], nullptr, "objects[" + std::to_string(i) + "]", 1});
            total_ += CountUnits((*objects)[i]);
        }
    } else {
        if (!OnlyKeys(document_, {"kind", "root"}, bad)) return Fail(bad, "unknown key");
        auto root = document_.find("root");
        if (root == document_.end() || !root->is_object()) {
            return Fail("root", "a template has one root object in \"root\"");
        }
        nodeJobs_.push_back({&*root, nullptr, "root", 1});
        total_ += CountUnits(*root);
    }
    return true;
}

// Runs at most the given number of jobs and returns true when the work has ended, by success or by
// failure, so the caller must also ask failed(). Fields wait until the node stack is empty,
// because a field may name an id that appears later in the document. Overrides come last and so
// win over fields read before them. Step(0) only reports the state.
bool AssetBuilder::Step(int units) {
    while (units-- > 0 && !failed()) {
        if (!nodeJobs_.empty()) {
            NodeJob job = nodeJobs_.back();
            nodeJobs_.pop_back();
            BuildNode(job);
        } else if (nextField_ < fieldJobs_.size()) {
            ReadFields(fieldJobs_[nextField_++]);
        } else if (nextOverride_ < overrideJobs_.size()) {
            ApplyOverride(overrideJobs_[nextOverride_++]);
        } else {
            done_ = total_;
            return true;
        }
        ++done_;
    }
    // The trees go together with the maps that point into them. The other id tables stay, but
    // TakeIds and TakePlacedIds return empty results once roots_ is empty.
    if (failed()) {
        roots_.clear();
        ids_.clear();
        placements_.clear();
        return true;
    }
    // Tested again after the loop, so that a batch ending exactly on the last job reports the end
    // now and not on the next call.
    bool finished = nodeJobs_.empty() && nextField_ >= fieldJobs_.size() &&
                    nextOverride_ >= overrideJobs_.size();
    if (finished) done_ = total_;
    return finished;
}

bool AssetBuilder::BuildNode(const NodeJob& job) {
    if (!job.node->is_object()) return Fail(job.at, "an object is a JSON object");
    std::unique_ptr<SceneObject> object;
    bool ok = job.node->contains("template") ? BuildInstance(job, object) : BuildPlain(job, object);
    // The object dies here while jobs that point to it may still be queued. None of them runs,
    // because Step stops as soon as an error is set.
    if (!ok) return false;
    if (job.parent) {
        // Jobs for its children already hold this object's address, which stays valid because
        // moving a unique_ptr does not move what it owns.
        job.parent->AdoptChildForCopy(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return true;
}

// Checks one addition against the three limits and changes the totals only if it passes them all.
// The depth is the deepest level that the addition reaches, not just that of its root. Comparing
// with the remaining room, rather than adding first, keeps a large count from overflowing the int.
bool AssetBuilder::CountObjects(const std::string& at, int objects, int placed, int depth) {
    using L = AssetLimits;
    if (depth > L::kMaxObjectDepth) {
        return Fail(at, "objects nest deeper than " + std::to_string(L::kMaxObjectDepth) +
                            " levels (counting placed templates)");
    }
    if (objects > L::kMaxObjects - objects_) {
        return Fail(at, "the document builds more than " + std::to_string(L::kMaxObjects) +
                            " objects (counting placed templates)");
    }
    if (placed > L::kMaxPlacedTemplates - placed_) {
        return Fail(at, "the document places more than " + std::to_string(L::kMaxPlacedTemplates) +
                            " templates (counting those inside templates)");
    }
    objects_ += objects;
    placed_ += placed;
    height_ = std::max(height_, depth);
    return true;
}

// Counts keys and fields that have to be applied again in each copy of a placement; overrides
// written directly onto objects of this tree are not counted.
bool AssetBuilder::CountOverrideValues(const std::string& at, int values) {
    if (values > AssetLimits::kMaxOverrideValues - overrideValues_) {
        return Fail(at, "overrides set more than " +
                            std::to_string(AssetLimits::kMaxOverrideValues) +
                            " values in each copy (counting placed templates)");
    }
    overrideValues_ += values;
    return true;
}

bool AssetBuilder::BuildPlain(const NodeJob& job, std::unique_ptr<SceneObject>& out) {
    const json& node = *job.node;
    // Counted before anything is created, so a document over the limit stops without building the
    // object.
    if (!CountObjects(job.at, 1, 0, job.depth)) return false;
    std::string bad;
    if (!OnlyKeys(node,
                  {"name", "id", "tag", "layer", "active", "position", "rotation", "scale",
                   "components", "children"},
                  bad)) {
        return Fail(job.at + "." + bad, "unknown key for an object");
    }
    out = std::make_unique<SceneObject>("Object");
    if (!ApplyCommon(node, *out, job.at, false)) return false;
    if (auto it = node.find("id"); it != node.end()) {
        if (!it->is_string()) return Fail(job.at + ".id", "an id is a string");
        if (!RegisterId(it->get<std::string>(), {out.get(), nullptr}, job.at + ".id")) return false;
    }
    if (auto it = node.find("components"); it != node.end()) {
        if (!AddComponents(*it, *out, job.at + ".components")) return false;
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!AddChildren(*it, *out, job.at + ".children", job.depth + 1)) return false;
    }
    return true;
}

// Makes the placed template's root first, then lays this node's own keys, components and children
// over it. Overrides are only queued, because their targets and the ids they use may depend on
// nodes that are still waiting.
bool AssetBuilder::BuildInstance(const NodeJob& job, std::unique_ptr<SceneObject>& out) {
    const json& node = *job.node;
    std::string bad;
    if (!OnlyKeys(node,
                  {"template", "name", "id", "tag", "layer", "active", "position", "rotation",
                   "scale", "overrides", "components", "children"},
                  bad)) {
        return Fail(job.at + "." + bad, "unknown key for a placed template");
    }
    if (!node["template"].is_string())
        return Fail(job.at + ".template", "expected a template path");
    std::string name = node["template"].get<std::string>();
    std::string loadError;
    const SceneObject* prototype = AssetDatabase::Get().LoadTemplate(name, &loadError);
    if (!prototype) {
        return Fail(job.at + ".template",
                    "template \"" + name + "\" cannot be loaded: " + loadError);
    }
    const TemplateStats* stats = AssetDatabase::Get().TemplateStatsOf(name);
    // The template's root takes the level of this node, hence the minus one: a template of height
    // 2 placed at depth 3 reaches level 3 - 1 + 2 = 4. The placement itself is added to those
    // inside the template.
    if (!stats ||
        !CountObjects(job.at, stats->objects, stats->placed + 1, job.depth - 1 + stats->height)) {
        return false;
    }
    // Shared in the cache; a document's root and a scene's placements are copied.
    bool shared = placing_ == Placing::Share && kind_ == Kind::Template && job.parent;
    if (shared) {
        // Overrides stored inside the template are applied for each placement of it, so their
        // values count again here.
        if (!CountOverrideValues(job.at, stats->overrideValues)) return false;
        out = std::make_unique<SceneObject>(prototype->name());
        CopyRootProperties(*prototype, *out);
        placements_[out.get()].placed = AssetDatabase::Get().TemplateEntryOf(name);
    } else {
        out = ObjectCloner::Clone(*prototype);
    }
    std::string instanceId;
    if (auto it = node.find("id"); it != node.end()) {
        if (!it->is_string()) return Fail(job.at + ".id", "an id is a string");
        instanceId = it->get<std::string>();
        if (!RegisterId(instanceId, {out.get(), nullptr}, job.at + ".id")) return false;
        // RegisterId has run first and refused an empty id, so the prefix built from it has text
        // before the slash.
        if (!RegisterPlaced(instanceId, {out.get(), AssetDatabase::Get().TemplateEntryOf(name)},
                            job.at + ".id")) {
            return false;
        }
    }
    // Comes after the template's properties are in place, so the keys of this node win.
    if (!ApplyCommon(node, *out, job.at, true)) return false;
    if (auto it = node.find("components"); it != node.end()) {
        if (!AddComponents(*it, *out, job.at + ".components")) return false;
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!AddChildren(*it, *out, job.at + ".children", job.depth + 1)) return false;
    }
    if (auto it = node.find("overrides"); it != node.end()) {
        if (!it->is_array()) return Fail(job.at + ".overrides", "expected a list of overrides");
        for (size_t i = 0; i < it->size(); ++i) {
            // The queue keeps the list order, so of two overrides of the same value the later one
            // wins.
            overrideJobs_.push_back({out.get(), instanceId, &(*it)[i],
                                     job.at + ".overrides[" + std::to_string(i) + "]"});
        }
    }
    return true;
}

bool AssetBuilder::ApplyCommon(const json& node, SceneObject& object, const std::string& at,
                               bool isInstance) {
    std::string key;
    std::string why;
    if (ObjectKeys::Apply(node, object, isInstance, key, why)) return true;
    // key names the entry at fault: the place "root" with the key "layer" is reported as
    // "root.layer". Without a key the object as a whole is named.
    return Fail(key.empty() ? at : at + "." + key, why);
}

bool AssetBuilder::AddComponents(const json& list, SceneObject& object, const std::string& at) {
    if (!list.is_array()) return Fail(at, "expected a list of components");
    for (size_t i = 0; i < list.size(); ++i) {
        const json& c = list[i];
        std::string here = at + "[" + std::to_string(i) + "]";
        std::string bad;
        if (!c.is_object()) return Fail(here, "a component is a JSON object");
        if (!OnlyKeys(c, {"type", "id", "enabled", "fields"}, bad)) {
            return Fail(here + "." + bad, "unknown key for a component");
        }
        auto type = c.find("type");
        if (type == c.end() || !type->is_string())
            return Fail(here, "a component needs a \"type\"");
        const TypeInfo* info = TypeRegistry::Instance().Find(type->get<std::string>());
        if (!info || info->category != TypeInfo::Category::Component || !info->createComponent) {
            return Fail(here + ".type",
                        "unknown component type \"" + type->get<std::string>() + "\"");
        }
        std::unique_ptr<Component> component = info->createComponent();
        // Ownership moves to the object a few lines below, so the id and the field job use this
        // raw pointer.
        Component* raw = component.get();
        if (auto it = c.find("enabled"); it != c.end()) {
            if (!it->is_boolean()) return Fail(here + ".enabled", "expected true or false");
            raw->SetEnabled(it->get<bool>());
        }
        object.AttachComponentForCopy(std::move(component), info);
        if (auto it = c.find("id"); it != c.end()) {
            if (!it->is_string()) return Fail(here + ".id", "an id is a string");
            // The target holds both the object and the component, which lets ResolveId return the
            // pair for a component id.
            if (!RegisterId(it->get<std::string>(), {&object, raw}, here + ".id")) return false;
        }
        if (auto it = c.find("fields"); it != c.end()) {
            if (!it->is_object()) return Fail(here + ".fields", "fields are a JSON object");
            // Reading is put off until all nodes exist; until then an id further down the document
            // could not be resolved.
            fieldJobs_.push_back({raw, &*it, here + ".fields"});
        }
    }
    return true;
}

bool AssetBuilder::AddChildren(const json& list, SceneObject& object, const std::string& at,
                               int depth) {
    if (!list.is_array()) return Fail(at, "expected a list of child objects");
    // Pushed backwards for the stack: with children A and B, A is popped first and its whole
    // subtree is built before B, which is also the order in which the parent adopts them.
    for (size_t i = list.size(); i-- > 0;) {
        nodeJobs_.push_back({&list[i], &object, at + "[" + std::to_string(i) + "]", depth});
    }
    return true;
}

// Gives an id to one target and refuses duplicates. An id with a slash can also clash with one
// inside a template placed earlier, which FindPlaced detects; RegisterPlaced covers the reverse
// case, where the placement comes later.
bool AssetBuilder::RegisterId(const std::string& id, Target target, const std::string& at) {
    if (id.empty()) return Fail(at, "an id cannot be empty");
    TemplateIdLocation inside;
    if (id.find('/') != std::string::npos && FindPlaced(id, inside)) {
        return Fail(at, "the id \"" + id + "\" is used twice");
    }
    if (!ids_.emplace(id, target).second) return Fail(at, "the id \"" + id + "\" is used twice");
    if (id.find('/') != std::string::npos) slashIds_.insert(id);
    idOrder_.emplace_back(id, target);
    return true;
}

// The ids inside a placed template are "id/inner"; one of the document's own
// ids must not be one of them.
bool AssetBuilder::RegisterPlaced(const std::string& id, Placed placed, const std::string& at) {
    if (!placed.entry) return Fail(at, "the placed template is not loaded");
    std::string prefix = id + "/";
    // The set is sorted, so the ids that share the prefix are neighbours. For the placement "door"
    // and the ids "door/handle" and "lamp/x", the scan starts at "door/handle", asks the template
    // for "handle", and stops at "lamp/x".
    for (auto it = slashIds_.lower_bound(prefix);
         it != slashIds_.end() && it->compare(0, prefix.size(), prefix) == 0; ++it) {
        TemplateIdLocation inside;
        if (placed.entry->FindId(it->substr(prefix.size()), inside)) {
            return Fail(at, "the id \"" + *it + "\" is used twice");
        }
    }
    placedIds_[id] = std::move(placed);
    return true;
}

const AssetBuilder::Placed* AssetBuilder::FindPlaced(const std::string& id,
                                                     TemplateIdLocation& at) const {
    // Ids may contain slashes themselves, so each one is tried as the border. "a/b/c" is first
    // taken as "b/c" inside the placement "a", then as "c" inside "a/b", and the shortest prefix
    // that fits wins.
    for (size_t slash = id.find('/'); slash != std::string::npos; slash = id.find('/', slash + 1)) {
        auto placed = placedIds_.find(id.substr(0, slash));
        if (placed != placedIds_.end() && placed->second.entry->FindId(id.substr(slash + 1), at)) {
            return &placed->second;
        }
    }
    return nullptr;
}

// The object at `location` below `from` in a full copy, through the
// stand-ins on the way.
const SceneObject* AssetBuilder::NodeInView(const SceneObject* from,
                                            const std::vector<int>& location) const {
    const SceneObject* node = from;
    for (int index : location) {
        const TemplatePlacement* here = StandIn(node);
        const SceneObject* placedRoot = here ? here->placed->root.get() : nullptr;
        int placedCount = placedRoot ? placedRoot->childCount() : 0;
        node =
            index < placedCount ? placedRoot->GetChild(index) : node->GetChild(index - placedCount);
        if (!node) return nullptr;
    }
    return node;
}

// The object at `location` in a full copy of a shared placement, found
// through the stand-ins on the way, has a placeholder with components of the
// same types in the same order.
SceneObject* AssetBuilder::PlaceholderFor(SceneObject* standIn, const std::vector<int>& location) {
    // standIn must be a placement of this document, as at() throws for anything else.
    TemplatePlacement& placement = placements_.at(standIn);
    // One placeholder per location, so that two references to the same object get the same
    // pointer.
    for (const auto& p : placement.placeholders) {
        if (p.location == location) return p.object.get();
    }
    const SceneObject* node = NodeInView(standIn, location);
    if (!node) return nullptr;
    auto object = std::make_shared<SceneObject>(node->name());
    // The components are fresh ones without the original's field values; they give a reference
    // something of the right type to point at.
    auto mirror = [&](const SceneObject& from) {
        for (const auto& c : from.components()) {
            const TypeInfo* type = c->typeInfo();
            if (type && type->createComponent) {
                object->AttachComponentForCopy(type->createComponent(), type);
            }
        }
    };
    if (const TemplatePlacement* here = StandIn(node)) mirror(*here->placed->root);
    mirror(*node);
    // The placement shares ownership, so the returned pointer stays valid for as long as the
    // placement keeps this entry.
    placement.placeholders.push_back({location, object});
    return object.get();
}

// Writes the values straight into the component in key order. After an error the earlier fields
// stay written, which does not matter because the whole build then fails. The builder passes
// itself along so that a field can resolve ids.
bool AssetBuilder::ReadFields(const FieldJob& job) {
    const TypeInfo* info = job.component->typeInfo();
    for (auto it = job.fields->begin(); it != job.fields->end(); ++it) {
        const FieldInfo* field = info->FindField(it.key());
        if (!field) {
            return Fail(job.at + "." + it.key(), info->name + " has no field \"" + it.key() + "\"");
        }
        std::string inner;
        if (!field->read(static_cast<void*>(job.component), it.value(), *this, inner)) {
            // Text starting with a bracket or a dot continues the path instead of being a message.
            // The field "points" with the inner text "[2]: expected a number" is reported as
            // "points[2]: expected a number", and the message stays empty to avoid a second
            // separator.
            bool nested = !inner.empty() && (inner[0] == '[' || inner[0] == '.');
            return Fail(job.at + "." + it.key() + (nested ? inner : ""), nested ? "" : inner);
        }
    }
    return true;
}

// Finds the target by path, by ref, or as the placed root when neither is given; path wins over
// ref. An object of this document's own tree is changed at once. One inside a shared placement
// belongs to the cache and must not be touched, so its override is stored with the placement
// instead.
bool AssetBuilder::ApplyOverride(const OverrideJob& job) {
    const json& o = *job.override;
    std::string bad;
    if (!o.is_object()) return Fail(job.at, "an override is a JSON object");
    if (!OnlyKeys(o,
                  {"path", "ref", "component", "fields", "name", "tag", "layer", "active",
                   "position", "rotation", "scale"},
                  bad)) {
        return Fail(job.at + "." + bad, "unknown key for an override");
    }
    SceneObject* target = job.instance;
    Component* targetComponent = nullptr;
    int rootComponent = -1;  // a component of a shared placement's placed root, by ref
    if (auto it = o.find("path"); it != o.end()) {
        if (!it->is_string()) return Fail(job.at + ".path", "a path is a string");
        std::string path = it->get<std::string>();
        // An empty path means the placed root, which is already the target.
        if (!path.empty()) {
            ViewPlace inside;
            target = FindInView(job.instance, path, inside);
            if (target && inside.owner) return DeferInside(job, *target, inside);
        }
        if (!target)
            return Fail(job.at + ".path", "the template has no object at \"" + path + "\"");
    } else if (auto ref = o.find("ref"); ref != o.end()) {
        if (!ref->is_string() || job.instanceId.empty()) {
            return Fail(job.at + ".ref", "a ref override needs the placed template's id");
        }
        auto placed = placedIds_.find(job.instanceId);
        TemplateIdLocation loc;
        if (placed == placedIds_.end() ||
            !placed->second.entry->FindId(ref->get<std::string>(), loc)) {
            return Fail(job.at + ".ref",
                        "the template has no id \"" + ref->get<std::string>() + "\"");
        }
        // An instance that was cloned is a full copy, so the location from the template's id table
        // can be followed as it is.
        if (!placements_.count(job.instance)) {
            target = Follow(job.instance, loc.childPath);
            if (target && loc.component >= 0) {
                targetComponent = ComponentAt(*target, loc.component);
                // Clearing the target as well sends a missing component to the same error as a
                // missing object.
                if (!targetComponent) target = nullptr;
            }
            if (!target) return Fail(job.at + ".ref", "the template's copy has no such object");
        } else if (!loc.childPath.empty()) {
            const SceneObject* node = NodeInView(job.instance, loc.childPath);
            if (!node) return Fail(job.at + ".ref", "the template's copy has no such object");
            ViewPlace inside{&placements_.at(job.instance), loc.childPath, node->name()};
            return DeferInside(job, *node, inside, loc.component);
        } else {
            rootComponent = loc.component;
        }
    }
    if (!ApplyCommon(o, *target, job.at, true)) return false;
    if (auto it = o.find("fields"); it != o.end() && rootComponent >= 0) {
        if (!it->is_object()) return Fail(job.at + ".fields", "fields are a JSON object");
        TemplatePlacement& placement = placements_.at(target);
        TemplatePlacement::Override deferred;
        deferred.at = file_ + ": " + job.at;
        const auto& list = placement.placed->root->components();
        return DeferFields(job, std::move(deferred), placement,
                           *list[static_cast<size_t>(rootComponent)], rootComponent);
    }
    if (auto it = o.find("fields"); it != o.end()) {
        if (!targetComponent) {
            auto type = o.find("component");
            if (type == o.end() || !type->is_string()) {
                return Fail(job.at, "an override with fields names its \"component\"");
            }
            // A shared placement's components: the placed root's, then its own.
            if (auto p = placements_.find(target); p != placements_.end()) {
                const SceneObject& placedRoot = *p->second.placed->root;
                if (Component* c = placedRoot.GetComponentByTypeName(type->get<std::string>())) {
                    if (!it->is_object())
                        return Fail(job.at + ".fields", "fields are a JSON object");
                    TemplatePlacement::Override deferred;
                    deferred.at = file_ + ": " + job.at;
                    return DeferFields(job, std::move(deferred), p->second, *c,
                                       IndexOf(placedRoot, *c));
                }
            }
            targetComponent = target->GetComponentByTypeName(type->get<std::string>());
            if (!targetComponent) {
                return Fail(job.at + ".component",
                            "\"" + target->name() + "\" has no " + type->get<std::string>());
            }
        }
        if (!it->is_object()) return Fail(job.at + ".fields", "fields are a JSON object");
        if (!ReadFields({targetComponent, &*it, job.at + ".fields"})) return false;
    }
    return true;
}

const TemplatePlacement* AssetBuilder::StandIn(const SceneObject* object) const {
    auto it = placements_.find(object);
    return it != placements_.end() ? &it->second : AssetDatabase::Get().PlacementOf(object);
}

// SceneObject::FindChild through the copy a full expansion would make: the
// children of a stand-in are those of the placed root, then its own, and an
// object inside a placement has the name the last override gave it.
SceneObject* AssetBuilder::FindInView(SceneObject* start, std::string_view path,
                                      ViewPlace& inside) {
    // A location is counted from its own placement's root. Entering one placement at child 1 and
    // then a second one at its child 0 gives {1, 0} for the outer level and {0} for the inner.
    struct Level {
        const TemplatePlacement* placement;
        std::vector<int> location;
    };
    std::vector<Level> levels;  // the placements entered, outermost first
    auto viewName = [&](const SceneObject* child) -> const std::string& {
        // The outermost placement is asked first, because its overrides are applied last and so
        // decide the name.
        for (const Level& level : levels) {
            auto renamed = level.placement->renames.find(level.location);
            if (renamed != level.placement->renames.end()) return renamed->second;
        }
        return child->name();
    };
    SceneObject* current = start;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        const TemplatePlacement* here = StandIn(current);
        const SceneObject* placedRoot = here ? here->placed->root.get() : nullptr;
        int placedCount = placedRoot ? placedRoot->childCount() : 0;
        int total = placedCount + current->childCount();
        SceneObject* next = nullptr;
        for (int i = 0; i < total && !next; ++i) {
            bool entering = i < placedCount;
            SceneObject* child =
                entering ? placedRoot->GetChild(i) : current->GetChild(i - placedCount);
            bool push = here && (inside.owner || entering);
            if (push) levels.push_back({here, {}});
            // The step is tried on all levels, because a child lies deeper in each placement
            // around it. On a match it stays for the next path segment; otherwise it is taken back
            // below.
            for (Level& level : levels) level.location.push_back(i);
            if (!child->isDestroyed() && viewName(child) == head) {
                next = child;
                // The first placement entered becomes the owner and stays so, even if the path
                // goes through further ones; its level is the front of the list.
                if (!inside.owner && entering) inside.owner = &placements_.at(current);
                break;
            }
            for (Level& level : levels) level.location.pop_back();
            if (push) levels.pop_back();
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    if (inside.owner) {
        inside.location = levels.front().location;
        inside.name = viewName(current);
    }
    return current;
}

// An override of an object inside a shared placement: checked on a fresh
// object and component, and kept with the placement for its copies.
bool AssetBuilder::DeferInside(const OverrideJob& job, const SceneObject& target,
                               const ViewPlace& inside, int component) {
    const json& o = *job.override;
    // The keys are tried on a throwaway object, so that a bad value is reported with its place in
    // this document while the cached target stays unchanged.
    SceneObject scratch(inside.name);
    CopyRootProperties(target, scratch);
    if (!ApplyCommon(o, scratch, job.at, true)) return false;
    json keys = json::object();
    // Only these keys are stored; path, ref and component serve to find the target and are not
    // needed in the copies.
    for (const char* key : {"name", "tag", "layer", "active", "position", "rotation", "scale"}) {
        if (auto it = o.find(key); it != o.end()) keys[key] = *it;
    }
    // Recorded at once, so that a later override in this document can find the object by its new
    // name.
    if (keys.contains("name")) inside.owner->renames[inside.location] = scratch.name();
    TemplatePlacement::Override deferred;
    deferred.location = inside.location;
    deferred.keys = std::move(keys);
    deferred.at = file_ + ": " + job.at;
    auto it = o.find("fields");
    if (it == o.end()) {
        // The object around the keys counts too: {"active": false} costs 2.
        if (!CountOverrideValues(job.at, CountValues(deferred.keys))) return false;
        inside.owner->overrides.push_back(std::move(deferred));
        return true;
    }
    // Its components in a copy: a stand-in's are the placed root's, then its own.
    const TemplatePlacement* standIn = StandIn(&target);
    const SceneObject* placedRoot = standIn ? standIn->placed->root.get() : nullptr;
    int placedCount = placedRoot ? static_cast<int>(placedRoot->components().size()) : 0;
    const Component* c = nullptr;
    int index = component;
    if (component >= 0) {  // named by its id
        // The index counts the placed root's components first: with two of those, index 3 is the
        // target's own component 1. With no placed root the count is 0, so the null pointer is not
        // followed.
        c = component < placedCount ? ComponentAt(*placedRoot, component)
                                    : ComponentAt(target, component - placedCount);
        if (!c) return Fail(job.at + ".ref", "the template's copy has no such component");
        if (!it->is_object()) return Fail(job.at + ".fields", "fields are a JSON object");
        return DeferFields(job, std::move(deferred), *inside.owner, *c, index);
    }
    auto type = o.find("component");
    if (type == o.end() || !type->is_string()) {
        return Fail(job.at, "an override with fields names its \"component\"");
    }
    const std::string& typeName = type->get<std::string>();
    c = placedRoot ? placedRoot->GetComponentByTypeName(typeName) : nullptr;
    index = c ? IndexOf(*placedRoot, *c) : -1;
    if (!c && (c = target.GetComponentByTypeName(typeName))) {
        // Shifted past the placed root's components, so that the stored index fits the full copy.
        index = IndexOf(target, *c) + placedCount;
    }
    if (!c) return Fail(job.at + ".component", "\"" + scratch.name() + "\" has no " + typeName);
    if (!it->is_object()) return Fail(job.at + ".fields", "fields are a JSON object");
    return DeferFields(job, std::move(deferred), *inside.owner, *c, index);
}

// The override's fields are checked now on a fresh component of the same
// type, and read again onto the component of each copy of the placement.
bool AssetBuilder::DeferFields(const OverrideJob& job, TemplatePlacement::Override deferred,
                               TemplatePlacement& owner, const Component& original, int index) {
    // Callers have made sure that "fields" exists and is an object; operator[] on a const json
    // does not handle a missing key.
    const json& fields = (*job.override)["fields"];
    const TypeInfo* type = original.typeInfo();
    SceneObject scratch("Scratch");
    scratch.AttachComponentForCopy(type->createComponent(), type);
    deferred.component = index;
    deferred.fields = fields;
    // While this is set, ResolveId notes each id with the object and component it returned, so the
    // stored override knows which references its fields hold.
    recordRefs_ = &deferred.refs;
    bool ok = ReadFields({scratch.components().front().get(), &fields, job.at + ".fields"});
    // Cleared before the early return as well, because it points into a local value and later
    // field reads would write through it.
    recordRefs_ = nullptr;
    if (!ok) return false;
    if (!CountOverrideValues(job.at, CountValues(deferred.keys) + CountValues(fields)))
        return false;
    owner.overrides.push_back(std::move(deferred));
    return true;
}

// Turns an id into an object and, for a component id, its component. The document's own ids are
// tried first, then those inside placed templates. On failure the object is null and error is set;
// a null component on success means that the id names an object.
bool AssetBuilder::ResolveId(const std::string& id, SceneObject*& object, Component*& component,
                             std::string& error) {
    object = nullptr;
    component = nullptr;
    TemplateIdLocation inside;
    if (auto it = ids_.find(id); it != ids_.end()) {
        object = it->second.object;
        component = it->second.component;
        // A shared placement itself: its placeholder has the placed root's components.
        if (!component && placements_.count(object)) object = PlaceholderFor(object, {});
    } else if (const Placed* placed = FindPlaced(id, inside)) {
        // A shared placement has no real object at that location, so a placeholder takes its
        // place; a clone does have one.
        object = placements_.count(placed->instance)
                     ? PlaceholderFor(placed->instance, inside.childPath)
                     : Follow(placed->instance, inside.childPath);
        if (object && inside.component >= 0) {
            component = ComponentAt(*object, inside.component);
            // The object is dropped too, so that a missing component is reported and not mistaken
            // for a reference to the object.
            if (!component) object = nullptr;
        }
    }
    if (!object) {
        error = "no object or component has the id \"" + id + "\" in this document";
        return false;
    }
    if (recordRefs_) recordRefs_->push_back({id, {object, component}});
    return true;
}

std::vector<std::unique_ptr<SceneObject>> AssetBuilder::TakeRoots() {
    return std::move(roots_);
}

// Where `object` of the built tree is in a full copy: below a stand-in, its
// own children come after those of the placed root, and so do its components.
TemplateIdLocation AssetBuilder::ExpandedLocation(SceneObject* root, SceneObject* object) const {
    TemplateIdLocation loc;
    bool found = false;
    RecordLocations(root, object, loc.childPath, found);
    if (!found) {
        // Marks an object that is not below this root; both callers leave such ids out.
        loc.component = -2;
        return loc;
    }
    SceneObject* o = root;
    for (int& index : loc.childPath) {
        SceneObject* next = o->GetChild(index);
        if (auto p = placements_.find(o); p != placements_.end()) {
            index += p->second.placed->root->childCount();
        }
        o = next;
    }
    return loc;
}

TemplateIds AssetBuilder::TakeIds() {
    TemplateIds out;
    if (roots_.empty()) return out;
    SceneObject* root = roots_.front().get();
    for (const auto& [id, target] : idOrder_) {
        TemplateIdLocation loc = ExpandedLocation(root, target.object);
        if (loc.component == -2) continue;
        if (target.component) {
            const auto& list = target.object->components();
            for (size_t i = 0; i < list.size(); ++i) {
                if (list[i].get() == target.component) loc.component = static_cast<int>(i);
            }
            if (auto p = placements_.find(target.object); p != placements_.end()) {
                loc.component += static_cast<int>(p->second.placed->root->components().size());
            }
        }
        out[id] = loc;
    }
    return out;
}

PlacedTemplateIds AssetBuilder::TakePlacedIds() {
    PlacedTemplateIds out;
    if (roots_.empty()) return out;
    // Each id keeps the template's entry beside its location, so the ids inside the template need
    // not be listed here.
    for (const auto& [id, placed] : placedIds_) {
        TemplateIdLocation loc = ExpandedLocation(roots_.front().get(), placed.instance);
        if (loc.component != -2) out[id] = {loc, placed.entry};
    }
    return out;
}

std::unordered_map<const SceneObject*, TemplatePlacement> AssetBuilder::TakePlacements() {
    return std::move(placements_);
}

}  // namespace ph
