/*
 * Reads the shared keys of a JSON node onto a scene object, one key after another. A missing key
 * leaves that property as it was, except that an object that is not an instance must have a name.
 * Each value is checked before its setter runs, but the first wrong key ends the work, so keys
 * handled before it stay set.
 */
#include "platform/assets/ObjectKeys.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetLimits.h"
#include "platform/core/Layers.h"
#include "platform/reflection/JsonNumber.h"
#include "platform/scene/SceneObject.h"

namespace ph {
namespace {

using json = nlohmann::json;

// [x, y] or [x, y, z], each within [-limit, limit].
bool ReadVec3(const json& v, Vec3& out, float defaultZ, float limit) {
    if (!v.is_array() || (v.size() != 2 && v.size() != 3)) return false;
    Vec3 read{0.0f, 0.0f, defaultZ};
    bool ok = JsonToFloatIn(v[0], -limit, limit, read.x) &&
              JsonToFloatIn(v[1], -limit, limit, read.y) &&
              (v.size() == 2 || JsonToFloatIn(v[2], -limit, limit, read.z));
    // Written only when every part was read, so a bad third number leaves the caller's vector
    // untouched.
    if (ok) out = read;
    return ok;
}

std::string Within(float limit) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(limit));
    return std::string(" within ±") + text;
}

}  // namespace

bool ObjectKeys::Apply(const json& node, SceneObject& object, bool isInstance, std::string& key,
                       std::string& why) {
    auto fail = [&](const char* at, std::string message) {
        key = at;
        why = std::move(message);
        return false;
    };
    if (auto it = node.find("name"); it != node.end()) {
        if (!it->is_string()) return fail("name", "a name is a string");
        object.SetName(it->get<std::string>());
    } else if (!isInstance) {
        return fail("", "an object needs a \"name\"");
    }
    if (auto it = node.find("tag"); it != node.end()) {
        if (!it->is_string()) return fail("tag", "a tag is a string");
        object.SetTag(it->get<std::string>());
    }
    if (auto it = node.find("layer"); it != node.end()) {
        int layer = -1;
        if (it->is_string()) {
            layer = Layers::NameToLayer(it->get<std::string>());
            if (layer < 0) return fail("layer", "unknown layer \"" + it->get<std::string>() + "\"");
        } else if (!JsonToInt(*it, layer)) {
            layer = -1;
        }
        // A number that is not an integer arrives here as -1 and gets the same message as 32; an
        // unknown layer name has already failed with its own.
        if (layer < 0 || layer > 31) return fail("layer", "a layer is a layer name or 0..31");
        object.SetLayer(layer);
    }
    if (auto it = node.find("active"); it != node.end()) {
        if (!it->is_boolean()) return fail("active", "expected true or false");
        object.SetActive(it->get<bool>());
    }
    using L = AssetLimits;
    if (auto it = node.find("position"); it != node.end()) {
        Vec3 p;
        // With two numbers the object keeps its present z: [3, 4] on an object at z 5 gives (3, 4,
        // 5).
        if (!ReadVec3(*it, p, object.localPosition().z, L::kMaxCoordinate)) {
            return fail("position", "expected [x, y] or [x, y, z]" + Within(L::kMaxCoordinate));
        }
        object.SetLocalPosition(p);
    }
    if (auto it = node.find("rotation"); it != node.end()) {
        Vec3 r;
        float angle = 0.0f;
        // A bare number turns about z, so 90 becomes (0, 0, 90). One out of range falls through to
        // ReadVec3, which refuses it as no array.
        if (JsonToFloatIn(*it, -L::kMaxDegrees, L::kMaxDegrees, angle)) {
            r = {0, 0, angle};
        } else if (!ReadVec3(*it, r, 0.0f, L::kMaxDegrees)) {
            return fail("rotation",
                        "expected an angle in degrees or [x, y, z]" + Within(L::kMaxDegrees));
        }
        object.SetLocalEulerAngles(r);
    }
    if (auto it = node.find("scale"); it != node.end()) {
        Vec3 s;
        float u = 0.0f;
        // A bare 2 scales all three axes, while [2, 3] becomes (2, 3, 1): a missing z counts as 1,
        // not as the object's present scale.
        if (JsonToFloatIn(*it, -L::kMaxScale, L::kMaxScale, u)) {
            s = {u, u, u};
        } else if (!ReadVec3(*it, s, 1.0f, L::kMaxScale)) {
            return fail("scale", "expected a number, [x, y] or [x, y, z]" + Within(L::kMaxScale));
        }
        object.SetLocalScale(s);
    }
    return true;
}

}  // namespace ph
