#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "platform/assets/AssetDatabase.h"
#include "platform/reflection/FieldCodec.h"

namespace ph {

// A field naming an asset by path ("skinconfig/PinSkinConfigData"); loaded when
// the field is read, so a missing asset is an error of the document that names it.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::shared_ptr<T> asset, std::string path = {})
        : asset_(std::move(asset)), path_(std::move(path)) {}

    T* get() const { return asset_.get(); }
    T* operator->() const { return asset_.get(); }
    explicit operator bool() const { return asset_ != nullptr; }
    const std::string& path() const { return path_; }
    const std::shared_ptr<T>& shared() const { return asset_; }

private:
    std::shared_ptr<T> asset_;
    std::string path_;
};

template <class T>
struct HasOwnCodec<AssetRef<T>> : std::true_type {};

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
    static void Copy(const AssetRef<T>& from, AssetRef<T>& to, const CloneMap&) { to = from; }
};

}  // namespace ph
