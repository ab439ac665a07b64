#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace ph {

// How a request or a launch of the store's review flow ended.
enum class ReviewErrorCode {
    NoError = 0,
    StoreNotFound,      // no store app to review in
    InvalidRequest,     // the store refused the request
    InvalidReviewInfo,  // a launch without review information, or with used information
    InternalError,
};

// The name of a code as the debug log writes it ("InvalidReviewInfo").
std::string ReviewErrorName(ReviewErrorCode code);

// What a successful request hands back: a ticket for one launch of the review
// dialog. Each request makes a new one.
struct ReviewInfo {
    std::uint64_t id = 0;
};

// One request or launch in flight. The client completes it later, on the main
// thread; callers look at `done` (a routine waits frame by frame).
struct ReviewOperation {
    bool done = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> reviewInfo;  // a request's result when it succeeded
};

// The store's in-app review client. The game asks for review information and
// later launches the review dialog with it; whether the store really shows
// the dialog is the store's decision, and the game learns nothing about the
// player's review.
class ReviewClient {
  public:
    virtual ~ReviewClient() = default;

    virtual std::shared_ptr<const ReviewOperation> RequestReviewFlow() = 0;
    // `info` empty: the launch ends with InvalidReviewInfo.
    virtual std::shared_ptr<const ReviewOperation> LaunchReviewFlow(
        const std::optional<ReviewInfo>& info) = 0;

    // The review client of the running engine (see ServicesModule).
    static ReviewClient& Current();
};

}  // namespace ph
