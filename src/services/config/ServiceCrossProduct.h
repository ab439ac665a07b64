#pragma once

#include <string>

namespace ph {

// A product of the studio's cross promotion: its name, store id and the path
// of its video clip. Not read by any operation.
struct ServiceCrossProduct {
    std::string productName;
    std::string productID;
    std::string videoClip;
};

}  // namespace ph
