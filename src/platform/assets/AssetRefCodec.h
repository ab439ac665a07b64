/*
 * Reads, writes and copies fields that hold an asset reference, which a document stores as a path
 * string or null. Reading loads the asset through the shared database at once, so a failed load
 * becomes an error on the field, and writing gives back the path kept beside the pointer.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetRef.h"
#include "platform/reflection/FieldCodec.h"

namespace ph {

// An AssetRef field is read from its asset path (or null) and loaded then.
template <class T>
struct FieldCodec<AssetRef<T>> {
    static constexpr FieldKind kind = FieldKind::Asset;
    static std::string TypeName() { return "asset"; }
    static bool Read(AssetRef<T>& out, const nlohmann::json& v, FieldReader&, std::string& error) {
        if (v.is_null()) {
            out = AssetRef<T>();
            return true;
        }
        if (!v.is_string()) {
            error = "expected an asset path (a string) or null";
            return false;
        }
        std::string path = v.get<std::string>();
        std::string loadError;
        std::shared_ptr<T> asset = AssetDatabase::Get().Load<T>(path, &loadError);
        if (!asset) {
            error = "asset \"" + path + "\" cannot be loaded: " + loadError;
            return false;
        }
        out = AssetRef<T>(std::move(asset), path);
        return true;
    }
    static nlohmann::json Write(const AssetRef<T>& a) {
        if (!a) return nullptr;
        return a.path();
    }
    // The copy shares the same asset by pointer, so the clone map has no part in it.
    static void Copy(const AssetRef<T>& from, AssetRef<T>& to, const CloneMap&) { to = from; }
};

}  // namespace ph
