/*
 * Keeps which of 32 layers touch as one bit mask per layer, and fills those masks from the project
 * settings. Loading starts with every pair touching and only clears bits, so absent settings leave
 * the full matrix and a bad entry costs only itself. Set writes both halves of the table, which
 * lets Collides and MaskFor read a single row whichever layer comes first.
 */
#include "platform/physics/CollisionMatrix.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/ProjectSettings.h"
#include "platform/log/Log.h"

namespace ph {

CollisionMatrix::CollisionMatrix() {
    rows_.fill(Layers::kEverything);
}

CollisionMatrix CollisionMatrix::FromProjectSettings() {
    return FromJson(ProjectSettings::Get().document());
}

CollisionMatrix CollisionMatrix::FromJson(const nlohmann::json& settings) {
    CollisionMatrix matrix;
    if (!settings.is_object()) return matrix;
    auto it = settings.find("collisionMatrix");
    if (it == settings.end()) return matrix;
    const std::string where = "ProjectSettings.json: collisionMatrix";
    if (!it->is_object()) {
        Log::Error(where + ": expected an object with an \"ignore\" list");
        return matrix;
    }
    for (auto key = it->begin(); key != it->end(); ++key) {
        // An unknown key is only reported; a valid "ignore" list beside it still takes effect.
        if (key.key() != "ignore") Log::Error(where + "." + key.key() + ": unknown key");
    }
    auto ignore = it->find("ignore");
    if (ignore == it->end()) return matrix;
    if (!ignore->is_array()) {
        Log::Error(where + ".ignore: expected a list of layer pairs");
        return matrix;
    }
    // Resolves one side of a pair into the layers it names.
    auto layersOf = [](const nlohmann::json& name, LayerMask& out) {
        if (!name.is_string()) return false;
        std::string text = name.get<std::string>();
        if (text == "*") {
            out = Layers::kEverything;
            return true;
        }
        int layer = Layers::NameToLayer(text);
        if (layer < 0) return false;
        // A mask with one bit, so that a single name and "*" go through the same loops below:
        // layer 3 gives 1u << 3 = 8.
        out = 1u << layer;
        return true;
    };
    for (size_t i = 0; i < ignore->size(); ++i) {
        const nlohmann::json& pair = (*ignore)[i];
        std::string at = where + ".ignore[" + std::to_string(i) + "]";
        if (!pair.is_array() || pair.size() != 2) {
            Log::Error(at + ": expected a pair of layer names");
            continue;
        }
        LayerMask a = 0, b = 0;
        // Both names are resolved before Set is called, so a pair with one bad name changes
        // nothing.
        if (!layersOf(pair[0], a) || !layersOf(pair[1], b)) {
            Log::Error(at + ": " + pair.dump() + " names a layer the project does not have");
            continue;
        }
        // Walks every combination of the two masks. With "*" and layer 3, bit 3 is cleared in all
        // 32 rows and row 3 ends up empty.
        for (int la = 0; la < 32; ++la) {
            if (!(a & (1u << la))) continue;
            for (int lb = 0; lb < 32; ++lb) {
                if (b & (1u << lb)) matrix.Set(la, lb, false);
            }
        }
    }
    return matrix;
}

bool CollisionMatrix::Collides(int layerA, int layerB) const {
    // The range check also guards the shift, which is undefined in C++ for negative counts or
    // counts of 32 and more.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return (rows_[static_cast<size_t>(layerA)] >> layerB) & 1u;
}

void CollisionMatrix::Set(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return;
    // For a layer paired with itself both references name the same row, and the same bit is
    // written twice without harm.
    auto& rowA = rows_[static_cast<size_t>(layerA)];
    auto& rowB = rows_[static_cast<size_t>(layerB)];
    if (collide) {
        rowA |= 1u << layerB;
        rowB |= 1u << layerA;
    } else {
        rowA &= ~(1u << layerB);
        rowB &= ~(1u << layerA);
    }
}

LayerMask CollisionMatrix::MaskFor(int layer) const {
    if (layer < 0 || layer > 31) return 0;
    return rows_[static_cast<size_t>(layer)];
}

}  // namespace ph
