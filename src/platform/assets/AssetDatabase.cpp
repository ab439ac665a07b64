/*
 * Finds assets by name under an ordered list of root directories, parses them, and keeps what
 * loaded so that later requests get the cached result. JSON assets pass from Locate through
 * ReadText to ReadJson; scenes and templates then go to an AssetBuilder, while configurations are
 * filled field by field. Other asset types go to a loader registered for their C++ type. Failures
 * are not cached, so asking again tries again. Changing the roots empties the caches and ends the
 * life of raw pointers handed out earlier.
 */
#include "platform/assets/AssetDatabase.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetBuilder.h"
#include "platform/assets/AssetLimits.h"
#include "platform/assets/ConfigAsset.h"
#include "platform/assets/JsonText.h"
#include "platform/assets/TemplateEntry.h"
#include "platform/log/Log.h"
#include "platform/reflection/FieldReader.h"
#include "platform/reflection/TypeInfo.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/scene/SceneObject.h"

namespace ph {

AssetDatabase& AssetDatabase::Get() {
    static AssetDatabase db;
    return db;
}

AssetDatabase::AssetDatabase() {
    roots_.push_back(BuiltInRoot());
}

std::filesystem::path AssetDatabase::BuiltInRoot() {
    // Next to the program first (an installed game), else the source tree.
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto beside = exe.parent_path() / "assets";
        // Asking for "assets/scenes" keeps an unrelated "assets" directory beside the program from
        // being taken. The error_code overload returns false instead of throwing when the path is
        // missing.
        if (std::filesystem::is_directory(beside / "scenes", ec)) return beside;
    }
    return std::filesystem::path(PINHAVEN_ASSET_DIR);
}

// Order counts in the comparison, since it decides which file wins: going from {a, b} to {b, a}
// empties the caches.
void AssetDatabase::SetRoots(std::vector<std::filesystem::path> roots) {
    // The same roots find the same files: what is loaded stays (a tool that
    // starts engine after engine, a test harness after another).
    if (roots == roots_) return;
    roots_ = std::move(roots);
    ClearCache();
}

// The new root is searched first, so its files hide files of the same name further back. Cached
// names may now mean other files, hence the clearing.
void AssetDatabase::AddRootFront(const std::filesystem::path& root) {
    roots_.insert(roots_.begin(), root);
    ClearCache();
}

void AssetDatabase::ClearCache() {
    placements_.clear();
    templates_.clear();
    scenes_.clear();
    configs_.clear();
    others_.clear();
}

bool AssetDatabase::IsValidName(const std::string& name, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "invalid resource name \"" + name + "\": " + why;
        return false;
    };
    if (name.empty()) return fail("it is empty");
    if (name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find(':') != std::string::npos) {
        return fail("resource names are relative and use \"/\"");
    }
    if (name.find('\0') != std::string::npos) return fail("it contains a NUL");
    size_t start = 0;
    // The "<=" catches a trailing slash: for "a/" (size 2) start becomes 2, substr(2) is legal and
    // gives an empty part, and the name is refused. With "<" the loop would end and accept it.
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string part =
            name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty()) return fail("it has an empty part");
        if (part == "." || part == "..") return fail("\".\" and \"..\" are not allowed");
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::filesystem::path> AssetDatabase::Locate(const std::string& name,
                                                           const std::string& extension,
                                                           std::string* error) const {
    // This must precede the join below: with std::filesystem, root / "/x" drops the root and
    // yields "/x".
    if (!IsValidName(name, error)) return std::nullopt;
    for (const auto& root : roots_) {
        std::filesystem::path candidate = root / (name + extension);
        std::error_code ec;
        // Roots are tried in order and the first regular file wins; a directory of that name, or a
        // root that cannot be examined, is passed over.
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    if (error) *error = "no asset \"" + name + extension + "\" in the asset roots";
    return std::nullopt;
}

bool AssetDatabase::ReadText(const std::string& name, const std::string& extension,
                             std::string& out, std::string* error) const {
    auto path = Locate(name, extension, error);
    if (!path) return false;
    // Binary mode keeps the bytes as they are on disk, so the size ReadJson checks is the file's
    // own.
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + path->string();
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

bool AssetDatabase::ReadJson(const std::string& name, nlohmann::json& out,
                             std::string* error) const {
    std::string text;
    if (!ReadText(name, ".json", text, error)) return false;
    // Checked before parsing, so an oversized document never becomes a JSON tree. A file of
    // exactly the limit is accepted.
    if (text.size() > AssetLimits::kMaxJsonBytes) {
        if (error) {
            *error = name + ".json: " + std::to_string(text.size()) + " bytes, more than the " +
                     std::to_string(AssetLimits::kMaxJsonBytes) + " an asset may have";
        }
        return false;
    }
    std::string why;
    if (!ParseJsonText(text, out, why)) {
        if (error) *error = name + ".json: " + why;
        return false;
    }
    return true;
}

// The cache owns the returned object; the pointer holds until the cache is cleared, unless the
// caller also keeps the entry from TemplateEntryOf.
const SceneObject* AssetDatabase::LoadTemplate(const std::string& name, std::string* error) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second->root.get();
    // A template enters templates_ only once finished, so one still being built is found here
    // instead. If A places B and B places A, the list is [A, B] when A is asked for again, and the
    // load fails.
    if (std::find(loadingTemplates_.begin(), loadingTemplates_.end(), name) !=
        loadingTemplates_.end()) {
        if (error) *error = "template \"" + name + "\" includes itself";
        return nullptr;
    }
    nlohmann::json doc;
    std::string readError;
    if (!ReadJson(name, doc, &readError)) {
        if (error) *error = readError;
        return nullptr;
    }
    if (loadingTemplates_.size() >= static_cast<size_t>(AssetLimits::kMaxTemplateNesting)) {
        if (error) {
            *error = name + ".json: templates are placed inside one another more than " +
                     std::to_string(AssetLimits::kMaxTemplateNesting) + " deep";
        }
        return nullptr;
    }
    loadingTemplates_.push_back(name);
    AssetBuilder builder(name + ".json");
    bool ok = builder.Begin(doc, AssetBuilder::Kind::Template) && builder.RunToEnd();
    // Popped before the result is looked at, so a failed build also leaves the list balanced and
    // the name can be tried again.
    loadingTemplates_.pop_back();
    if (!ok) {
        if (error) *error = builder.error();
        return nullptr;
    }
    auto entry = std::make_shared<TemplateEntry>();
    entry->ids = builder.TakeIds();
    entry->placedIds = builder.TakePlacedIds();
    // The ids were taken above while the builder still owned the tree they are located in; from
    // here the entry owns it.
    entry->root = std::move(builder.TakeRoots().front());
    entry->stats = builder.stats();
    entry->placements = builder.TakePlacements();
    // The addresses are taken only after the map has reached its final home in the entry. Binding
    // by reference matters: a copy would leave pointers to a loop temporary.
    for (const auto& [standIn, placement] : entry->placements) placements_[standIn] = &placement;
    templates_[name] = entry;
    return entry->root.get();
}

// Looks only in the cache and never loads: null means the template has not been loaded since the
// last clearing.
const TemplateStats* AssetDatabase::TemplateStatsOf(const std::string& name) {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : &it->second->stats;
}

std::shared_ptr<const TemplateEntry> AssetDatabase::TemplateEntryOf(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second;
}

const TemplatePlacement* AssetDatabase::PlacementOf(const SceneObject* object) const {
    if (placements_.empty()) return nullptr;
    auto it = placements_.find(object);
    return it == placements_.end() ? nullptr : it->second;
}

AssetDatabase::TemplateCacheSize AssetDatabase::CachedTemplates() const {
    TemplateCacheSize size;
    std::vector<const SceneObject*> open;
    for (const auto& [name, entry] : templates_) {
        ++size.templates;
        size.sharedPlacements += static_cast<int>(entry->placements.size());
        open.push_back(entry->root.get());
        while (!open.empty()) {
            const SceneObject* o = open.back();
            open.pop_back();
            ++size.objects;
            for (const auto& child : o->children()) open.push_back(child.get());
        }
    }
    return size;
}

// `refused` separates a document that was read but could not be built (true) from one that could
// not be found, read or parsed (false). The result points into the cache, which keeps ownership.
const std::vector<std::unique_ptr<SceneObject>>* AssetDatabase::LoadScene(const std::string& name,
                                                                          std::string* error,
                                                                          bool* refused) {
    if (refused) *refused = false;
    if (auto it = scenes_.find(name); it != scenes_.end()) return &it->second;
    nlohmann::json doc;
    std::string readError;
    if (!ReadJson(name, doc, &readError)) {
        if (error) *error = readError;
        return nullptr;
    }
    AssetBuilder builder(name + ".json");
    if (!builder.Begin(doc, AssetBuilder::Kind::Scene) || !builder.RunToEnd()) {
        if (error) *error = builder.error();
        if (refused) *refused = true;
        return nullptr;
    }
    return &(scenes_[name] = builder.TakeRoots());
}

// Callers asking for the same name share one instance, so a change made through one is seen by the
// others. A null `expected` accepts any configuration type.
std::shared_ptr<ConfigAsset> AssetDatabase::LoadConfig(const std::string& name,
                                                       const std::type_info* expected,
                                                       std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<ConfigAsset> {
        if (error) *error = why;
        return nullptr;
    };
    if (auto it = configs_.find(name); it != configs_.end()) {
        // The cached asset may have been loaded for a caller expecting another type. The
        // comparison is exact: a derived type does not pass for its base.
        if (expected && *it->second->typeInfoOf() != *expected) {
            return fail(name + ".json is not a configuration of the expected type");
        }
        return it->second;
    }
    nlohmann::json doc;
    std::string readError;
    if (!ReadJson(name, doc, &readError)) return fail(readError);
    std::string file = name + ".json";
    // is_object() comes first because value() throws on anything else.
    if (!doc.is_object() || doc.value("kind", std::string()) != "config") {
        return fail(file + ": kind: expected \"kind\": \"config\"");
    }
    // Unknown keys are errors, so a misspelled "field" is reported instead of silently leaving the
    // defaults.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "kind" && it.key() != "type" && it.key() != "fields") {
            return fail(file + ": " + it.key() + ": unknown key");
        }
    }
    if (!doc.contains("type") || !doc["type"].is_string())
        return fail(file + ": type: a configuration names its \"type\"");
    const TypeInfo* info = TypeRegistry::Instance().Find(doc["type"].get<std::string>());
    if (!info || info->category != TypeInfo::Category::Config) {
        return fail(file + ": type: unknown configuration type \"" +
                    doc["type"].get<std::string>() + "\"");
    }
    if (expected && *info->cppType != *expected) {
        return fail(file + ": type: \"" + info->name +
                    "\" is not the configuration type expected here");
    }
    std::shared_ptr<ConfigAsset> asset = info->createConfig();
    asset->assetPath_ = name;
    asset->type_ = info->cppType;
    // Without "fields" the asset keeps the values createConfig gave it.
    if (doc.contains("fields")) {
        const nlohmann::json& fields = doc["fields"];
        if (!fields.is_object()) return fail(file + ": fields: fields are a JSON object");
        PlainFieldReader reader;
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const FieldInfo* f = info->FindField(it.key());
            if (!f)
                return fail(file + ": fields." + it.key() + ": " + info->name + " has no field \"" +
                            it.key() + "\"");
            std::string inner;
            // dynamic_cast<void*> gives the address of the most derived object, which can differ
            // from the ConfigAsset pointer under multiple inheritance; the reader gets no type to
            // correct it by.
            if (!f->read(dynamic_cast<void*>(asset.get()), it.value(), reader, inner)) {
                // An inner error starting with "[" or "." continues the path, so it is joined
                // directly: "fields.speeds[2]: ...". Any other gets a separator: "fields.speed:
                // ...".
                bool nested = !inner.empty() && (inner[0] == '[' || inner[0] == '.');
                return fail(file + ": fields." + it.key() + (nested ? "" : ": ") + inner);
            }
        }
    }
    // Cached only after every field was read; on an earlier return the half-filled asset is
    // dropped.
    configs_[name] = asset;
    return asset;
}

// Registering a type again replaces its loader, but assets already cached from the former one
// stay.
void AssetDatabase::RegisterLoader(const std::type_info& type, Loader loader) {
    loaders_[std::type_index(type)] = std::move(loader);
}

std::shared_ptr<void> AssetDatabase::LoadOther(const std::type_info& type, const std::string& name,
                                               std::string* error) {
    // The type is part of the key, so one name can be held as several types. The caller must cast
    // the untyped result back to the type it asked for.
    auto key = std::make_pair(std::type_index(type), name);
    if (auto it = others_.find(key); it != others_.end()) return it->second;
    auto loader = loaders_.find(std::type_index(type));
    if (loader == loaders_.end()) {
        if (error) *error = std::string("no loader for assets of type ") + type.name();
        return nullptr;
    }
    std::string why;
    if (!IsValidName(name, &why)) {
        if (error) *error = why;
        return nullptr;
    }
    std::shared_ptr<void> asset = loader->second(name, why);
    // Null from the loader means failure, with the reason in `why`; nothing is cached.
    if (!asset) {
        if (error) *error = why;
        return nullptr;
    }
    others_[key] = asset;
    return asset;
}

}  // namespace ph
