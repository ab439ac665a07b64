/*
 * Names the field kinds and finds a type's fields and operations by exact name. The searches see
 * only the lists in this TypeInfo, so inherited members turn up once the registry has merged them
 * in, which TypeRegistry::Find does before returning.
 */
#include "platform/reflection/TypeInfo.h"

namespace ph {

const char* FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Int:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::String:
            return "string";
        case FieldKind::Enum:
            return "enum";
        case FieldKind::Vec2:
            return "vec2";
        case FieldKind::Vec3:
            return "vec3";
        case FieldKind::Color:
            return "color";
        case FieldKind::ObjectRef:
            return "object reference";
        case FieldKind::ComponentRef:
            return "component reference";
        case FieldKind::Asset:
            return "asset";
        case FieldKind::Callback:
            return "callback list";
        case FieldKind::List:
            return "list";
        case FieldKind::Record:
            return "record";
    }
    // Reached only for a value outside the listed kinds; a new kind needs its own case above.
    return "?";
}

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    for (const FieldInfo& f : fields) {
        // The pointer leads into the vector, so it is valid only until fields is changed.
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(const std::string& opName) const {
    for (const OperationInfo& op : operations) {
        if (op.name == opName) return &op;
    }
    return nullptr;
}

}  // namespace ph
