#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/services/AppServices.h"

namespace ph {

// The desktop's application services. A desktop has no app store, so an
// address is not handed to a browser: it is logged and kept in openedUrls()
// (tests and the automation driver read it). Reachability is the
// connectivity's answer (see SystemConnectivity).
class LocalAppServices : public AppServices {
  public:
    LocalAppServices(std::string applicationIdentifier, std::function<bool()> reachable);

    bool OpenUrl(const std::string& url) override;
    std::string ApplicationIdentifier() const override { return applicationIdentifier_; }
    bool IsNetworkReachable() const override { return !reachable_ || reachable_(); }
    void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
    int targetFrameRate() const override { return targetFrameRate_; }
    void SetVSyncCount(int count) override { vSyncCount_ = count; }
    int vSyncCount() const override { return vSyncCount_; }

    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

  private:
    std::string applicationIdentifier_;
    std::function<bool()> reachable_;
    int targetFrameRate_ = -1;  // -1: the platform's default
    int vSyncCount_ = 1;
    std::vector<std::string> openedUrls_;
};

}  // namespace ph
