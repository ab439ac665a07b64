#include "level/state/LevelHint.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "level/pins/PinController.h"
#include "level/state/LevelController.h"
#include "platform/scene/SceneObject.h"

namespace ph {
namespace {

// Depth first, the object itself first.
SceneObject* FindBelow(SceneObject* o, const std::string& name, bool byPath) {
    if ((byPath ? o->Path() : o->name()) == name) return o;
    for (const auto& child : o->children()) {
        if (SceneObject* found = FindBelow(child.get(), name, byPath)) return found;
    }
    return nullptr;
}

// The object a hint's pin name finds under the level, as the driver's "hold"
// finds it: by path when the name has a "/", else the first of that name.
SceneObject* FindNamed(SceneObject* root, const std::string& name) {
    const bool byPath = name.find('/') != std::string::npos;
    for (const auto& child : root->children()) {
        if (SceneObject* found = FindBelow(child.get(), name, byPath)) return found;
    }
    return nullptr;
}

std::vector<PinController*> Resolve(SceneObject* root, const std::string& order) {
    std::vector<PinController*> pins;
    std::istringstream words(order);
    std::string name;
    while (words >> name) {
        SceneObject* o = FindNamed(root, name);
        PinController* pin = o ? o->GetComponentInChildren<PinController>(true) : nullptr;
        if (!pin) return {};  // a hint that does not match the level is no hint
        pins.push_back(pin);
    }
    return pins;
}

}  // namespace

HintStep LevelHint::Next(const LevelController& level) {
    HintStep step;
    if (level.hintOrders.empty()) return step;
    std::vector<PinController*> pulled;
    for (const auto& pin : level.pulledPins) pulled.push_back(pin.get());
    bool finished = false;
    for (const std::string& order : level.hintOrders) {
        const std::vector<PinController*> pins = Resolve(level.object(), order);
        if (pins.empty() || pulled.size() > pins.size()) continue;
        if (!std::equal(pulled.begin(), pulled.end(), pins.begin())) continue;
        if (pulled.size() == pins.size()) {
            finished = true;
            continue;
        }
        step.pin = pins[pulled.size()];
        return step;
    }
    step.replay = !finished;
    return step;
}

}  // namespace ph
