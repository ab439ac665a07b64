#pragma once

#include <string>
#include <typeinfo>

namespace ph {

// Base of configuration assets: catalogues and tuning tables authored as
// "config" documents (a registered type and its fields), loaded by path and
// shared by everyone who loads the same path.
class ConfigAsset {
  public:
    virtual ~ConfigAsset() = default;
    const std::string& assetPath() const { return assetPath_; }
    // The asset's own name: the last part of its path.
    std::string name() const;

    const std::type_info* typeInfoOf() const { return type_; }

  private:
    friend class AssetDatabase;
    std::string assetPath_;
    const std::type_info* type_ = &typeid(ConfigAsset);
};

}  // namespace ph
