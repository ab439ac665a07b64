/*
 * Gives callback lists their own JSON codec, so a CallbackList can be a field like a string or a
 * vector.
 */
#pragma once

#include "platform/reflection/CallbackList.h"
#include "platform/reflection/FieldCodec.h"

namespace ph {

// Keeps CallbackList out of the plain record fallback in FieldCodec.h.
template <>
struct HasOwnCodec<CallbackList> : std::true_type {};

// In assets: [{"target": {"ref": "id"}, "component": "Type", "call": "Op", "arg": 3}, ...]
template <>
struct FieldCodec<CallbackList> {
    static constexpr FieldKind kind = FieldKind::Callback;
    static std::string TypeName() { return "callbacks"; }
    static bool Read(CallbackList& out, const nlohmann::json& v, FieldReader& reader,
                     std::string& error);
    static nlohmann::json Write(const CallbackList& list);
    static void Copy(const CallbackList& from, CallbackList& to, const CloneMap& map);
};

}  // namespace ph
