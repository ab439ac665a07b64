/*
 * Picks, at compile time and by the field's C++ type, how a field is read from JSON, written back
 * and copied. Scalars, strings, vectors and colours are plain values; handles resolve references
 * through the FieldReader and are redirected through the CloneMap on copy; lists call the codec of
 * their element, and a class without HasOwnCodec is walked as a registered record. Read returns
 * false with a reason in error, and lists and records put the place in front of it. A new class
 * template needs its HasOwnCodec line as well as its codec, so that the record fallback does not
 * match it too.
 */
#pragma once

#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/reflection/CloneMap.h"
#include "platform/reflection/CodecTraits.h"
#include "platform/reflection/FieldReader.h"
#include "platform/reflection/JsonNumber.h"
#include "platform/reflection/TypeInfo.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"

namespace ph {

// FieldCodec<T> (declared in CodecTraits.h): how a field of C++ type T is
// read from an asset's JSON, written back (for the automation driver and
// debugging) and copied when an object is copied. Records (plain structs
// registered with PH_REGISTER_RECORD) are the fallback.

template <class T>
struct HasOwnCodec<std::vector<T>> : std::true_type {};
template <class T>
struct HasOwnCodec<Handle<T>> : std::true_type {};
template <>
struct HasOwnCodec<std::string> : std::true_type {};
template <>
struct HasOwnCodec<Vec2> : std::true_type {};
template <>
struct HasOwnCodec<Vec3> : std::true_type {};
template <>
struct HasOwnCodec<Color> : std::true_type {};

namespace codec_detail {
std::string JsonTypeName(const nlohmann::json& v);
// Takes the record untyped, so info must describe the type that record points to.
bool ReadRecord(const TypeInfo* info, void* record, const nlohmann::json& value,
                FieldReader& reader, std::string& error);
nlohmann::json WriteRecord(const TypeInfo* info, const void* record);
void CopyRecord(const TypeInfo* info, const void* from, void* to, const CloneMap& map);
// Gives the object's path, or null for no object; component handles use it too.
nlohmann::json WriteObjectRef(const SceneObject* object);
bool ReadColor(const nlohmann::json& v, Color& out, std::string& error);
}  // namespace codec_detail

template <>
struct FieldCodec<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static std::string TypeName() { return "bool"; }
    // Strict: 0, 1 and "true" are refused, not converted.
    static bool Read(bool& out, const nlohmann::json& v, FieldReader&, std::string& error) {
        if (!v.is_boolean()) {
            error = "expected a bool, found " + codec_detail::JsonTypeName(v);
            return false;
        }
        out = v.get<bool>();
        return true;
    }
    static nlohmann::json Write(const bool& v) { return v; }
    static void Copy(const bool& from, bool& to, const CloneMap&) { to = from; }
};

// Any integer type but bool, which has its own codec above although the language counts it as
// integral.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr FieldKind kind = FieldKind::Int;
    static std::string TypeName() { return "int"; }
    static bool Read(T& out, const nlohmann::json& v, FieldReader&, std::string& error) {
        // A JSON 3.0 is a float to the library and is refused here.
        if (!v.is_number_integer()) {
            error = "expected an integer, found " + codec_detail::JsonTypeName(v);
            return false;
        }
        if (!JsonToInt(v, out)) {
            // The limits in the message are those of T, so an 8-bit unsigned field names 0..255.
            error = "the integer " + v.dump() + " is out of range (" +
                    std::to_string(std::numeric_limits<T>::min()) + ".." +
                    std::to_string(std::numeric_limits<T>::max()) + ")";
            return false;
        }
        return true;
    }
    static nlohmann::json Write(const T& v) { return v; }
    static void Copy(const T& from, T& to, const CloneMap&) { to = from; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr FieldKind kind = FieldKind::Float;
    static std::string TypeName() { return "float"; }
    static bool Read(T& out, const nlohmann::json& v, FieldReader&, std::string& error) {
        // Integers pass too: 2 reads as 2.0.
        if (!v.is_number()) {
            error = "expected a number, found " + codec_detail::JsonTypeName(v);
            return false;
        }
        // Goes through float whatever T is, so a double field has the range and precision of a
        // float.
        float f = 0.0f;
        if (!JsonToFloat(v, f)) {
            error = "the number " + v.dump() + " is out of range for a float";
            return false;
        }
        out = static_cast<T>(f);
        return true;
    }
    static nlohmann::json Write(const T& v) { return v; }
    static void Copy(const T& from, T& to, const CloneMap&) { to = from; }
};

// Enumerations are stored by value.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static constexpr FieldKind kind = FieldKind::Enum;
    static std::string TypeName() { return "enum"; }
    static bool Read(T& out, const nlohmann::json& v, FieldReader&, std::string& error) {
        if (!v.is_number_integer()) {
            error =
                "expected an enumeration value (integer), found " + codec_detail::JsonTypeName(v);
            return false;
        }
        // Read as an int first, then cast, so the range tested is that of int, whatever the
        // enumeration's underlying type.
        int value = 0;
        if (!JsonToInt(v, value)) {
            error = "the enumeration value " + v.dump() + " is out of range";
            return false;
        }
        out = static_cast<T>(value);
        return true;
    }
    static nlohmann::json Write(const T& v) { return static_cast<int>(v); }
    static void Copy(const T& from, T& to, const CloneMap&) { to = from; }
};

template <>
struct FieldCodec<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
    static std::string TypeName() { return "string"; }
    static bool Read(std::string& out, const nlohmann::json& v, FieldReader&, std::string& error) {
        if (!v.is_string()) {
            error = "expected a string, found " + codec_detail::JsonTypeName(v);
            return false;
        }
        out = v.get<std::string>();
        return true;
    }
    static nlohmann::json Write(const std::string& v) { return v; }
    static void Copy(const std::string& from, std::string& to, const CloneMap&) { to = from; }
};

template <>
struct FieldCodec<Vec2> {
    static constexpr FieldKind kind = FieldKind::Vec2;
    static std::string TypeName() { return "vec2"; }
    static bool Read(Vec2& out, const nlohmann::json& v, FieldReader&, std::string& error) {
        // Filled first and copied only on success, so a bad second number leaves out untouched.
        // The size is tested before the elements are indexed.
        Vec2 read;
        if (!v.is_array() || v.size() != 2 || !JsonToFloat(v[0], read.x) ||
            !JsonToFloat(v[1], read.y)) {
            error = "expected [x, y] of finite numbers";
            return false;
        }
        out = read;
        return true;
    }
    static nlohmann::json Write(const Vec2& v) { return nlohmann::json::array({v.x, v.y}); }
    static void Copy(const Vec2& from, Vec2& to, const CloneMap&) { to = from; }
};

template <>
struct FieldCodec<Vec3> {
    static constexpr FieldKind kind = FieldKind::Vec3;
    static std::string TypeName() { return "vec3"; }
    static bool Read(Vec3& out, const nlohmann::json& v, FieldReader&, std::string& error) {
        // z starts at 0 and stays there for the short form: [1, 2] gives (1, 2, 0).
        Vec3 read{0.0f, 0.0f, 0.0f};
        bool ok = v.is_array() && (v.size() == 2 || v.size() == 3) && JsonToFloat(v[0], read.x) &&
                  JsonToFloat(v[1], read.y) && (v.size() == 2 || JsonToFloat(v[2], read.z));
        if (!ok) {
            error = "expected [x, y, z] or [x, y] of finite numbers";
            return false;
        }
        out = read;
        return true;
    }
    static nlohmann::json Write(const Vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }
    static void Copy(const Vec3& from, Vec3& to, const CloneMap&) { to = from; }
};

template <>
struct FieldCodec<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
    static std::string TypeName() { return "color"; }
    static bool Read(Color& out, const nlohmann::json& v, FieldReader&, std::string& error) {
        return codec_detail::ReadColor(v, out, error);
    }
    static nlohmann::json Write(const Color& c) {
        return nlohmann::json::array({c.r, c.g, c.b, c.a});
    }
    static void Copy(const Color& from, Color& to, const CloneMap&) { to = from; }
};

// An object handle takes this full specialization over Handle<C> below, so the assertion there
// concerns component handles.
template <>
struct FieldCodec<Handle<SceneObject>> {
    static constexpr FieldKind kind = FieldKind::ObjectRef;
    static std::string TypeName() { return "ref<SceneObject>"; }
    static bool Read(Handle<SceneObject>& out, const nlohmann::json& v, FieldReader& reader,
                     std::string& error) {
        SceneObject* object = nullptr;
        Component* component = nullptr;
        if (!reader.Resolve(v, object, component, error)) return false;
        // A reference to a component counts as one to its object; a reference that resolves to
        // neither clears the handle.
        out = component ? component->object() : object;
        return true;
    }
    static nlohmann::json Write(const Handle<SceneObject>& h) {
        return codec_detail::WriteObjectRef(h.get());
    }
    static void Copy(const Handle<SceneObject>& from, Handle<SceneObject>& to,
                     const CloneMap& map) {
        // A handle whose object is gone is copied as empty; one to an object outside the copied
        // subtree keeps pointing there.
        to = from.get() ? map.Map(from.get()) : nullptr;
    }
};

template <class C>
struct FieldCodec<Handle<C>> {
    static_assert(std::is_base_of_v<Component, C>, "handles in fields hold objects or components");
    static constexpr FieldKind kind = FieldKind::ComponentRef;
    static std::string TypeName() {
        const TypeInfo* info = TypeRegistry::Instance().Find(typeid(C));
        // For a type that is not registered the name falls back to ref<Component>.
        return "ref<" + (info ? info->name : std::string("Component")) + ">";
    }
    static bool Read(Handle<C>& out, const nlohmann::json& v, FieldReader& reader,
                     std::string& error) {
        SceneObject* object = nullptr;
        Component* component = nullptr;
        if (!reader.Resolve(v, object, component, error)) return false;
        if (component) {
            // The reference names one exact component, so that one must be a C or derived from it;
            // no other component of the object is tried.
            C* typed = dynamic_cast<C*>(component);
            if (!typed) {
                error = "the referenced component is not a " + TypeName();
                return false;
            }
            out = typed;
            return true;
        }
        // Resolved to nothing: an empty reference is valid and clears the handle.
        if (!object) {
            out = nullptr;
            return true;
        }
        // The reference names only an object, so the component is found by type; without one the
        // read fails rather than leaving an empty handle.
        C* typed = object->GetComponent<C>();
        if (!typed) {
            error = "object \"" + object->name() + "\" has no component for " + TypeName();
            return false;
        }
        out = typed;
        return true;
    }
    static nlohmann::json Write(const Handle<C>& h) {
        // Writes the path of the component's object, the same form an object handle has.
        return codec_detail::WriteObjectRef(h.get() ? h->object() : nullptr);
    }
    static void Copy(const Handle<C>& from, Handle<C>& to, const CloneMap& map) {
        C* original = from.get();
        // The inner cast selects the component overload of Map. The outer static_cast does no
        // check at run time, so it relies on each copy in the map having the type of its original.
        to = original ? static_cast<C*>(map.Map(static_cast<Component*>(original))) : nullptr;
    }
};

// Lists nest: the element's codec may itself be a list or record codec, and TypeName follows, as
// in list<list<int>>.
template <class T>
struct FieldCodec<std::vector<T>> {
    static constexpr FieldKind kind = FieldKind::List;
    static std::string TypeName() { return "list<" + FieldCodec<T>::TypeName() + ">"; }
    static bool Read(std::vector<T>& out, const nlohmann::json& v, FieldReader& reader,
                     std::string& error) {
        if (!v.is_array()) {
            error = "expected a list, found " + codec_detail::JsonTypeName(v);
            return false;
        }
        // Collected aside, so an error in the last item still leaves out as it was.
        std::vector<T> items(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            // Starts from T's defaults, which is what a record keeps for keys its JSON leaves out.
            T item{};
            std::string inner;
            if (!FieldCodec<T>::Read(item, v[i], reader, inner)) {
                // Item 2 failing with ".size: expected a bool" becomes "[2].size: expected a
                // bool"; a plain message gets ": " in between.
                bool nested = !inner.empty() && (inner[0] == '[' || inner[0] == '.');
                error = "[" + std::to_string(i) + "]" + (nested ? "" : ": ") + inner;
                return false;
            }
            items[i] = std::move(item);
        }
        out = std::move(items);
        return true;
    }
    static nlohmann::json Write(const std::vector<T>& v) {
        nlohmann::json arr = nlohmann::json::array();
        for (const T& item : v) arr.push_back(FieldCodec<T>::Write(item));
        return arr;
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, const CloneMap& map) {
        // Cleared first so that the elements start fresh; from and to must be different lists, as
        // the clear would empty both.
        to.clear();
        to.resize(from.size());
        // Through the element's codec, not by assignment, so handles in the list are mapped as
        // well.
        for (size_t i = 0; i < from.size(); ++i) FieldCodec<T>::Copy(from[i], to[i], map);
    }
};

// Plain records: any other class type, registered with PH_REGISTER_RECORD.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_class_v<T> && !HasOwnCodec<T>::value>> {
    static constexpr FieldKind kind = FieldKind::Record;
    // Looked up on each call and null for an unregistered type: Read then fails, Write gives an
    // empty object, Copy does nothing and TypeName says "record".
    static const TypeInfo* Info() { return TypeRegistry::Instance().Find(typeid(T)); }
    static std::string TypeName() {
        const TypeInfo* info = Info();
        return info ? info->name : std::string("record");
    }
    // Reads straight into out, unlike the list codec, so a failure can leave it partly filled.
    static bool Read(T& out, const nlohmann::json& v, FieldReader& reader, std::string& error) {
        return codec_detail::ReadRecord(Info(), &out, v, reader, error);
    }
    static nlohmann::json Write(const T& v) { return codec_detail::WriteRecord(Info(), &v); }
    static void Copy(const T& from, T& to, const CloneMap& map) {
        codec_detail::CopyRecord(Info(), &from, &to, map);
    }
};

}  // namespace ph
