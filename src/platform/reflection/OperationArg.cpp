#include "platform/reflection/OperationArg.h"

namespace ph {

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Bool: return "bool";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
    }
    return "none";
}

std::optional<OperationArg> ConvertArg(const OperationArg& arg, ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return OperationArg{};  // an argument given to a no-argument operation is ignored
        case ArgKind::Bool:
            if (auto* b = std::get_if<bool>(&arg)) return OperationArg{*b};
            return std::nullopt;
        case ArgKind::Int:
            if (auto* i = std::get_if<int>(&arg)) return OperationArg{*i};
            if (auto* f = std::get_if<float>(&arg)) {
                // Cut towards zero, but only what an int holds: 1e30 is no int.
                constexpr float kIntLimit = 2147483648.0f;  // 2^31, exact in a float
                if (!(*f >= -kIntLimit && *f < kIntLimit)) return std::nullopt;
                return OperationArg{static_cast<int>(*f)};
            }
            return std::nullopt;
        case ArgKind::Float:
            if (auto* f = std::get_if<float>(&arg)) return OperationArg{*f};
            if (auto* i = std::get_if<int>(&arg)) return OperationArg{static_cast<float>(*i)};
            return std::nullopt;
        case ArgKind::String:
            if (auto* s = std::get_if<std::string>(&arg)) return OperationArg{*s};
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace ph
