#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace ph {

class SkeletonData;

// Reads skeleton assets (name.skeleton.json, described in docs/skeleton.md)
// and checks them whole: an unknown key, a wrong type, a name that points
// nowhere, keys out of time order or a sprite that cannot be loaded refuses
// the asset with an error naming the file and the place in it. Registered
// with the asset database for SkeletonData.
class SkeletonLoader {
  public:
    static std::shared_ptr<SkeletonData> FromJson(const nlohmann::json& doc,
                                                  const std::string& name, std::string& error);
    static std::shared_ptr<SkeletonData> FromText(const std::string& text, const std::string& name,
                                                  std::string& error);
    // The asset database's loader: "skeletons/mother/body".
    static std::shared_ptr<SkeletonData> LoadAsset(const std::string& name, std::string& error);
};

}  // namespace ph
