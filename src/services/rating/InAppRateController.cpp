/*
 * Runs a store review as two coroutines that share `_playReviewInfo`: InitReview fills it and
 * LaunchReview spends it. Each starts a store operation and polls it once a frame until it is
 * done. OnStart begins the request early; StartShowRating starts the launch, which makes the
 * request itself when no information is there.
 */
#include "services/rating/InAppRateController.h"

#include <memory>

#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_COMPONENT(InAppRateController) {
    type.Operation("StartShowRating", &InAppRateController::StartShowRating);
}

void InAppRateController::OnStart() {
    _routine = StartRoutineKeptWhileInactive(InitReview(false));
}

ReviewClient& InAppRateController::Manager() {
    if (!_reviewManager) _reviewManager = &ReviewClient::Current();
    return *_reviewManager;
}

Routine InAppRateController::InitReview(bool force) {
    (void)force;
    Log::Info("StartRequestReviewFlow start");
    std::shared_ptr<const ReviewOperation> request = Manager().RequestReviewFlow();
    while (!request->done) co_await WaitFrames(1);
    // On an error the information is not written, so a later launch that finds none asks again.
    if (request->error != ReviewErrorCode::NoError) {
        Log::Warning("RATErequestFlowOperation.Error: " + ReviewErrorName(request->error));
        co_return;
    }
    _playReviewInfo = request->reviewInfo;
    Log::Info("StartRequestReviewFlow end");
}

Routine InAppRateController::LaunchReview() {
    Log::Info("StartShowRating start");
    if (!_playReviewInfo) {
        // The request begun in OnStart may still be waiting; it is stopped so that two requests do
        // not both write `_playReviewInfo`.
        if (_routine != 0) StopRoutine(_routine);
        _routine = 0;
        co_await InitReview(false);
    }
    std::shared_ptr<const ReviewOperation> launch = Manager().LaunchReviewFlow(_playReviewInfo);
    // Review information is good for one launch.
    _playReviewInfo.reset();
    while (!launch->done) co_await WaitFrames(1);
    if (launch->error != ReviewErrorCode::NoError) {
        Log::Warning("RATElaunchFlowOperation.Error: " + ReviewErrorName(launch->error));
        co_return;
    }
    Log::Info("StartShowRating end");
}

void InAppRateController::StartShowRating() {
    StartRoutineKeptWhileInactive(LaunchReview());
}

}  // namespace ph
