#pragma once

#include <string>
#include <vector>

namespace ph {

// The "popups" part of the automation driver's "state" answer: the names of
// the popups on the screen. Every popup carries an AnimationPopup, so a popup
// is showing while that object is active in the hierarchy (also while it
// plays its show or hide animation).
class PopupReport {
  public:
    // In hierarchy order: the active scene's, then those kept across loads.
    static std::vector<std::string> ActivePopupNames();
};

}  // namespace ph
