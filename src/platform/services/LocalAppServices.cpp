/*
 * Accepts any non-empty address by logging it and adding it to the opened list in call order; an
 * empty one returns false and leaves no trace.
 */
#include "platform/services/LocalAppServices.h"

#include "platform/log/Log.h"

namespace ph {

LocalAppServices::LocalAppServices(std::string applicationIdentifier,
                                   std::function<bool()> reachable)
    : applicationIdentifier_(std::move(applicationIdentifier)), reachable_(std::move(reachable)) {}

bool LocalAppServices::OpenUrl(const std::string& url) {
    if (url.empty()) return false;
    Log::Info("Open URL: " + url);
    openedUrls_.push_back(url);
    return true;
}

}  // namespace ph
