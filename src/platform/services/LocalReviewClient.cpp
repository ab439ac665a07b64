/*
 * Plays the two steps of a store review: a request hands out numbered information and a launch
 * spends it. Both decide their result and record it at the call, and Schedule queues the shared
 * operation. Tick only sets done once the latency is over, so done tells a caller when the result
 * counts.
 */
#include "platform/services/LocalReviewClient.h"

#include <algorithm>

#include "platform/app/Time.h"
#include "platform/log/Log.h"
#include "platform/services/ServicesModule.h"

namespace ph {

std::string ReviewErrorName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::StoreNotFound:
            return "StoreNotFound";
        case ReviewErrorCode::InvalidRequest:
            return "InvalidRequest";
        case ReviewErrorCode::InvalidReviewInfo:
            return "InvalidReviewInfo";
        case ReviewErrorCode::InternalError:
            return "InternalError";
    }
    return "InternalError";
}

ReviewClient& ReviewClient::Current() {
    return ServicesModule::Get().review();
}

// A negative latency counts as zero; even then an operation completes in a Tick, not inside the
// call.
LocalReviewClient::LocalReviewClient(float latencySeconds)
    : latency_(std::max(0.0f, latencySeconds)) {}

// The queue and the caller share one operation, so Tick can complete it even if the caller has let
// go of it.
std::shared_ptr<ReviewOperation> LocalReviewClient::Schedule() {
    auto operation = std::make_shared<ReviewOperation>();
    pending_.push_back({operation, Time::unscaledTimeAsDouble() + latency_});
    return operation;
}

std::shared_ptr<const ReviewOperation> LocalReviewClient::RequestReviewFlow() {
    std::shared_ptr<ReviewOperation> operation = Schedule();
    Request request{Time::unscaledTimeAsDouble(), 0, ReviewErrorCode::NoError};
    // A forced failure serves one request and uses no id, so its record keeps infoId 0.
    if (nextRequestError_) {
        operation->error = *nextRequestError_;
        nextRequestError_.reset();
    } else {
        operation->reviewInfo = ReviewInfo{nextInfoId_++};
        request.infoId = operation->reviewInfo->id;
    }
    request.error = operation->error;
    requests_.push_back(request);
    return operation;
}

std::shared_ptr<const ReviewOperation> LocalReviewClient::LaunchReviewFlow(
    const std::optional<ReviewInfo>& info) {
    std::shared_ptr<ReviewOperation> operation = Schedule();
    Launch launch{Time::unscaledTimeAsDouble(), info ? info->id : 0, ReviewErrorCode::NoError};
    // Tested first, so a forced failure does not spend the information, which can be launched
    // again.
    if (nextLaunchError_) {
        operation->error = *nextLaunchError_;
        nextLaunchError_.reset();
    } else if (!info || info->id == 0 || info->id >= nextInfoId_ || usedInfo_.count(info->id)) {
        // Ids count up from 1. After two requests nextInfoId_ is 3, so 1 and 2 each pass once,
        // while 0, 3 and a repeated 1 end here.
        operation->error = ReviewErrorCode::InvalidReviewInfo;
    } else {
        usedInfo_.insert(info->id);
        Log::Info(
            "Store review: the review dialog is asked for (a desktop has no store to show it)");
    }
    launch.error = operation->error;
    launches_.push_back(launch);
    return operation;
}

void LocalReviewClient::Tick() {
    const double now = Time::unscaledTimeAsDouble();
    std::erase_if(pending_, [now](const Pending& p) {
        if (now + 1e-9 < p.due) return false;
        p.operation->done = true;
        return true;
    });
}

}  // namespace ph
