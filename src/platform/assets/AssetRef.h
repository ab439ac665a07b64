#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "platform/assets/AssetDatabase.h"
#include "platform/reflection/CodecTraits.h"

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

// Its codec is in AssetRefCodec.h (TypeBuilder.h includes it), so a header
// declaring an AssetRef field does not pull in the JSON library.
template <class T>
struct HasOwnCodec<AssetRef<T>> : std::true_type {};

}  // namespace ph
