#pragma once

#include <string>

namespace ph {

// An ad unit's identifier per store platform. Kept for the game service
// asset's format; the ad units in use come from the service settings.
struct AdsConfigID {
    std::string androidID;
    std::string iosID;

    const std::string& GetID() const { return androidID; }
    void SetID(const std::string& id) { androidID = id; }
};

}  // namespace ph
