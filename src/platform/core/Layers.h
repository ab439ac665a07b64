#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace ph {

using LayerMask = std::uint32_t;

// The project's 32 named layers.
class Layers {
  public:
    static int NameToLayer(const std::string& name);  // -1 when no layer has that name
    static std::string LayerToName(int layer);        // "" for an unnamed or invalid layer
    static LayerMask Mask(std::initializer_list<const char*> names);
    static constexpr LayerMask kEverything = 0xFFFFFFFFu;
};

}  // namespace ph
