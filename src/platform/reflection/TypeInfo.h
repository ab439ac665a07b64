#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/reflection/OperationArg.h"

namespace ph {

class Component;
class ConfigAsset;
class FieldReader;
class CloneMap;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Enum,
    Vec2,
    Vec3,
    Color,
    ObjectRef,
    ComponentRef,
    Asset,
    Callback,
    List,
    Record
};

const char* FieldKindName(FieldKind kind);

// One authorable field. `owner` is the address the field lives in: for a
// component field a `Component*` (as void*), for a record field the record.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    std::string typeName;  // e.g. "int", "list<ObjectPoolItems>", "ref<SceneObject>"
    // Reads `value` into the field; on failure returns false and describes why
    // (with a relative path such as "[2].name: ...") in `error`.
    std::function<bool(void* owner, const nlohmann::json& value, FieldReader& reader,
                       std::string& error)>
        read;
    std::function<nlohmann::json(const void* owner)> write;
    // Copies the field from one owner to another, remapping references into a
    // copied subtree to the copies.
    std::function<void(const void* from, void* to, const CloneMap& map)> copy;
};

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component* target, const OperationArg& arg)> call;
};

// A registered component, configuration or record type.
struct TypeInfo {
    enum class Category { Component, Config, Record };

    std::string name;
    Category category = Category::Component;
    const std::type_info* cppType = nullptr;
    const std::type_info* baseType = nullptr;  // a registered base whose fields it inherits
    int index = -1;  // its place in the registry, dense from 0 (for look-up tables)
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::shared_ptr<ConfigAsset>()> createConfig;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* FindField(const std::string& fieldName) const;
    const OperationInfo* FindOperation(const std::string& opName) const;

  private:
    friend class TypeRegistry;
    bool finalized_ = false;
};

}  // namespace ph
