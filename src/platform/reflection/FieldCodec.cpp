/*
 * Holds the codec work that does not depend on a field's C++ type. Records are walked through
 * their TypeInfo, whose FieldInfo entries read, write or copy one member at a time through a void
 * pointer, so a record inside a record comes back here through its own codec. Errors are built
 * from the inside out, with the key put in front at each level.
 */
#include "platform/reflection/FieldCodec.h"

#include <cstdio>

namespace ph::codec_detail {

std::string JsonTypeName(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a bool";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "an integer";
        case nlohmann::json::value_t::number_float:
            return "a number";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "a value";
    }
}

bool ReadRecord(const TypeInfo* info, void* record, const nlohmann::json& value,
                FieldReader& reader, std::string& error) {
    if (!info) {
        error = "this record type is not registered";
        return false;
    }
    if (!value.is_object()) {
        error = "expected a " + info->name + " record (an object), found " + JsonTypeName(value);
        return false;
    }
    // Keys missing from the JSON leave their fields as they were; fields read before a failing key
    // stay written.
    for (auto it = value.begin(); it != value.end(); ++it) {
        const FieldInfo* field = info->FindField(it.key());
        if (!field) {
            error = "." + it.key() + ": " + info->name + " has no field \"" + it.key() + "\"";
            return false;
        }
        std::string inner;
        if (!field->read(record, it.value(), reader, inner)) {
            // An inner error that starts with a place joins on directly: key "points" with "[1]:
            // expected ..." gives ".points[1]: expected ...".
            bool nested = !inner.empty() && (inner[0] == '[' || inner[0] == '.');
            error = "." + it.key() + (nested ? "" : ": ") + inner;
            return false;
        }
    }
    return true;
}

nlohmann::json WriteRecord(const TypeInfo* info, const void* record) {
    nlohmann::json out = nlohmann::json::object();
    // An unregistered type writes an empty object.
    if (!info) return out;
    for (const FieldInfo& f : info->fields) out[f.name] = f.write(record);
    return out;
}

void CopyRecord(const TypeInfo* info, const void* from, void* to, const CloneMap& map) {
    if (!info) return;
    // Field by field, not by assignment, so handles inside the record go through the map.
    for (const FieldInfo& f : info->fields) f.copy(from, to, map);
}

nlohmann::json WriteObjectRef(const SceneObject* object) {
    if (!object) return nullptr;
    return nlohmann::json{{"path", object->Path()}};
}

bool ReadColor(const nlohmann::json& v, Color& out, std::string& error) {
    if (v.is_string()) {
        // "#RRGGBB" or "#RRGGBBAA"
        std::string s = v.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        bool ok = false;
        if (s.size() == 7 && s[0] == '#') {
            ok = std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3;
        } else if (s.size() == 9 && s[0] == '#') {
            ok = std::sscanf(s.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a) == 4;
        }
        if (!ok) {
            error = "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]";
            return false;
        }
        // "#FF8000" gives (1, 0.502, 0, 1): two digits span 0 to 255, and alpha stays 255 when
        // left out.
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return true;
    }
    // List numbers are taken as they are, not divided by 255; with three of them alpha stays 1.
    float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    bool ok = v.is_array() && (v.size() == 3 || v.size() == 4);
    for (size_t i = 0; ok && i < v.size(); ++i) ok = JsonToFloat(v[i], c[i]);
    if (!ok) {
        error = "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]";
        return false;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

}  // namespace ph::codec_detail
