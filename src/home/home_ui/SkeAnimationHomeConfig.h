#pragma once

#include <string>

namespace ph {

// One set of the home characters' animations: each one's idle loop and the
// play animation that now and then follows an idle cycle. Names of the
// characters' skeleton animations; the daughter's idle may be empty (she is
// not shown with this set), and either play may be empty (that character
// only idles).
struct SkeAnimationHomeConfig {
    std::string motherAnimation;
    std::string daugtherAnimation;
    std::string motherPlay;
    std::string daugtherPlay;
};

}  // namespace ph
