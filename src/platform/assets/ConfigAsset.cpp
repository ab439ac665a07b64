/*
 * Cuts the name after the path's last slash; without one, the whole path is the name.
 */
#include "platform/assets/ConfigAsset.h"

namespace ph {

std::string ConfigAsset::name() const {
    auto slash = assetPath_.rfind('/');
    return slash == std::string::npos ? assetPath_ : assetPath_.substr(slash + 1);
}

}  // namespace ph
