#include "platform/reflection/OperationArg.h"

namespace ph {

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "none";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::String:
            return "string";
    }
    return "none";
}

std::optional<OperationArg> ConvertArg(const OperationArg& arg, ArgKind kind) {
    // Each result is made in place: copies of a variant through temporaries
    // make GCC's sanitizer builds report false "maybe uninitialized" errors.
    std::optional<OperationArg> out;
    const int* i = std::get_if<int>(&arg);
    const float* f = std::get_if<float>(&arg);
    switch (kind) {
        case ArgKind::None:
            out.emplace();  // an argument given to a no-argument operation is ignored
            break;
        case ArgKind::Bool:
            if (const bool* b = std::get_if<bool>(&arg)) out.emplace(std::in_place_type<bool>, *b);
            break;
        case ArgKind::Int:
            // A float is cut towards zero, but only one an int holds: 1e30 is no int.
            if (i) {
                out.emplace(std::in_place_type<int>, *i);
            } else if (constexpr float kIntLimit = 2147483648.0f;  // 2^31, exact in a float
                       f && *f >= -kIntLimit && *f < kIntLimit) {
                out.emplace(std::in_place_type<int>, static_cast<int>(*f));
            }
            break;
        case ArgKind::Float:
            if (f) {
                out.emplace(std::in_place_type<float>, *f);
            } else if (i) {
                out.emplace(std::in_place_type<float>, static_cast<float>(*i));
            }
            break;
        case ArgKind::String:
            if (const auto* s = std::get_if<std::string>(&arg)) {
                out.emplace(std::in_place_type<std::string>, *s);
            }
            break;
    }
    return out;
}

}  // namespace ph
