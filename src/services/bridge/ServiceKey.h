#pragma once

namespace ph {

// The preference keys of the service flags. The four without a reader stay
// reserved: nothing else may store under them.
class ServiceKey {
  public:
    static constexpr const char* keyPlayedGame = "keyPlayedGame";
    static constexpr const char* keyAcceptedGDPR = "keyAcceptedGDPR";
    static constexpr const char* keyVideoCount = "keyVideoCount";
    static constexpr const char* keyInterCount = "keyInterCount";
    static constexpr const char* keyCrossProductIndex = "keyCrossProductIndex";
};

}  // namespace ph
