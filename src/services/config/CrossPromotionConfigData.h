#pragma once

#include <vector>

#include "services/config/ServiceCrossProduct.h"

namespace ph {

// The cross-promotion section of the game service asset; not read.
struct CrossPromotionConfigData {
    std::vector<ServiceCrossProduct> crossProducts;
};

}  // namespace ph
