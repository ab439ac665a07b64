#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/reflection/TypeInfo.h"
#include "platform/scene/Component.h"

namespace ph {

// `dynamic_cast<T*>(component)` without its cost on the hot paths (component
// look-ups run many times a frame). A registered component's type info names
// its exact type, so whether it is a T is the same for every component of that
// type: the answer is worked out once per type and remembered. Components of
// types that are not registered (made in code only) take the dynamic_cast.
template <class T>
T* ComponentCast(Component* component) {
    const TypeInfo* type = component->typeInfo();
    if (!type || type->index < 0) return dynamic_cast<T*>(component);
    // Per T: for each type index, 0 not yet known, 1 a T, 2 not a T.
    static std::vector<std::uint8_t> known;
    const auto i = static_cast<size_t>(type->index);
    if (i >= known.size()) known.resize(i + 16, 0);
    if (known[i] == 0) known[i] = dynamic_cast<T*>(component) ? 1 : 2;
    if (known[i] == 2) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(component);
    } else {
        return dynamic_cast<T*>(component);  // an interface beside Component
    }
}

template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

}  // namespace ph
