/*
 * Translates between layer names and their indices in the project settings, and combines names
 * into bit masks.
 */
#include "platform/core/Layers.h"

#include "platform/core/ProjectSettings.h"
#include "platform/log/Log.h"

namespace ph {

int Layers::NameToLayer(const std::string& name) {
    // Unnamed layers are stored as empty strings, so an empty name would otherwise match the first
    // unnamed slot.
    if (name.empty()) return -1;
    const auto& layers = ProjectSettings::Get().layers();
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    const auto& layers = ProjectSettings::Get().layers();
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return "";
    return layers[static_cast<size_t>(layer)];
}

LayerMask Layers::Mask(std::initializer_list<const char*> names) {
    LayerMask mask = 0;
    for (const char* n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            Log::Warning(std::string("Unknown layer \"") + n + "\" in a layer mask");
            continue;
        }
        // Layer 5 sets bit 5, value 32. The unsigned 1 keeps the shift to bit 31 well defined.
        mask |= 1u << layer;
    }
    return mask;
}

}  // namespace ph
