#pragma once

#include <optional>

#include "platform/scene/Component.h"
#include "platform/services/ReviewClient.h"
#include "platform/time/Routine.h"

namespace ph {

// Drives the store's in-app review flow for the rating popup on the same
// object. Review information is asked for when the component first starts,
// so it is usually ready when the player confirms; a launch uses it up, and
// a launch without information asks for new information first.
//
// Both routines keep running when the popup closes (the confirm closes it at
// once): the store answers after the popup has gone.
class InAppRateController : public Component {
  public:
    ReviewClient* _reviewManager = nullptr;  // made on first use
    std::optional<ReviewInfo> _playReviewInfo;
    RoutineId _routine = 0;  // the request routine

    // Requests review information (`force` has no effect).
    Routine InitReview(bool force);
    // Shows the store's review dialog.
    Routine LaunchReview();
    void StartShowRating();

    void OnStart() override;

  private:
    ReviewClient& Manager();
};

}  // namespace ph
