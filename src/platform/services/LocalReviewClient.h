#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/services/ReviewClient.h"

namespace ph {

// The review client of a desktop build. There is no store app, so a launch
// shows nothing: it is logged and recorded. Requests and launches complete
// after `latencySeconds` of unscaled time, in Tick (the main thread). Each
// successful request hands out new review information, and a launch uses it
// up: launching again with the same information fails with InvalidReviewInfo,
// as does a launch without any.
class LocalReviewClient : public ReviewClient {
  public:
    explicit LocalReviewClient(float latencySeconds);

    std::shared_ptr<const ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<const ReviewOperation> LaunchReviewFlow(
        const std::optional<ReviewInfo>& info) override;

    void Tick();

    // What was asked for, oldest first (the automation driver and tests).
    struct Request {
        double time = 0;           // unscaled seconds when asked
        std::uint64_t infoId = 0;  // the information handed out; 0 when it failed
        ReviewErrorCode error = ReviewErrorCode::NoError;
    };
    struct Launch {
        double time = 0;
        std::uint64_t infoId = 0;  // 0: launched without information
        ReviewErrorCode error = ReviewErrorCode::NoError;
    };
    const std::vector<Request>& requests() const { return requests_; }
    const std::vector<Launch>& launches() const { return launches_; }

    // The next request (or launch) fails with `code` (tests and the driver).
    void FailNextRequest(ReviewErrorCode code) { nextRequestError_ = code; }
    void FailNextLaunch(ReviewErrorCode code) { nextLaunchError_ = code; }

  private:
    struct Pending {
        std::shared_ptr<ReviewOperation> operation;
        double due = 0;
    };
    std::shared_ptr<ReviewOperation> Schedule();

    float latency_;
    std::uint64_t nextInfoId_ = 1;
    std::set<std::uint64_t> usedInfo_;
    std::optional<ReviewErrorCode> nextRequestError_;
    std::optional<ReviewErrorCode> nextLaunchError_;
    std::vector<Pending> pending_;
    std::vector<Request> requests_;
    std::vector<Launch> launches_;
};

}  // namespace ph
