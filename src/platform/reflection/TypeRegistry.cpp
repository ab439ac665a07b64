/*
 * Stores registered types and completes each one on first lookup. Add keeps the reflect function
 * without running it, so types can register in any order; Find and All go through Finalize, which
 * runs it and merges in the base's members. entries_ owns the entries, and the two maps point into
 * it.
 */
#include "platform/reflection/TypeRegistry.h"

#include "platform/log/Log.h"

namespace ph {

TypeRegistry& TypeRegistry::Instance() {
    // Built on the first call, so registrations made during static initialisation find a ready
    // registry whichever source file runs first.
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(const char* name, TypeInfo::Category category,
                            const std::type_info& type, std::function<void(TypeInfo&)> reflect) {
    auto entry = std::make_unique<Entry>();
    entry->info = std::make_unique<TypeInfo>();
    entry->info->name = name;
    entry->info->category = category;
    entry->info->cppType = &type;
    // Taken before the push_back below, so it equals the entry's position in entries_.
    entry->info->index = static_cast<int>(entries_.size());
    entry->reflect = std::move(reflect);
    Entry* raw = entry.get();
    // A repeated name is logged and the newer entry wins the lookup; the older one stays in
    // entries_, keeping the indices dense.
    if (byName_.count(name)) {
        Log::Error(std::string("Type registered twice: ") + name);
    }
    byName_[name] = raw;
    byType_[std::type_index(type)] = raw;
    entries_.push_back(std::move(entry));
    // The TypeInfo has its own heap allocation, so this reference survives growth of entries_.
    return *raw->info;
}

void TypeRegistry::Finalize(Entry& entry) {
    TypeInfo& info = *entry.info;
    if (info.finalized_) return;
    // Set before any work, so a nested lookup of the same type returns at once instead of
    // recursing.
    info.finalized_ = true;
    if (entry.reflect) entry.reflect(info);
    // Inherited fields and operations come first, then the type's own, which
    // replace inherited ones of the same name.
    if (info.baseType) {
        auto it = byType_.find(std::type_index(*info.baseType));
        if (it == byType_.end()) {
            Log::Error("Type " + info.name + " inherits from an unregistered type");
            return;
        }
        // The base is completed first, so its lists already include what it inherits.
        Finalize(*it->second);
        const TypeInfo& base = *it->second->info;
        std::vector<FieldInfo> fields = base.fields;
        // An overriding field takes its place among the type's own: base [speed, color] with own
        // [speed, size] gives [color, speed, size].
        for (FieldInfo& own : info.fields) {
            std::erase_if(fields, [&](const FieldInfo& f) { return f.name == own.name; });
            fields.push_back(std::move(own));
        }
        info.fields = std::move(fields);
        std::vector<OperationInfo> ops = base.operations;
        for (OperationInfo& own : info.operations) {
            std::erase_if(ops, [&](const OperationInfo& o) { return o.name == own.name; });
            ops.push_back(std::move(own));
        }
        info.operations = std::move(ops);
    }
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    Finalize(*it->second);
    return it->second->info.get();
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) {
    auto it = byType_.find(std::type_index(type));
    if (it == byType_.end()) return nullptr;
    Finalize(*it->second);
    return it->second->info.get();
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& entry : entries_) {
        Finalize(*entry);
        out.push_back(entry->info.get());
    }
    return out;
}

}  // namespace ph
