#pragma once

#include <string>
#include <vector>

#include "platform/services/AppServices.h"

namespace ph {

// The desktop's application services. A desktop has no app store, so an
// address is not handed to a browser: it is logged and kept in openedUrls()
// (tests and the automation driver read it). Reachability is a switch,
// from the settings or set by a test.
class LocalAppServices : public AppServices {
  public:
    LocalAppServices(std::string applicationIdentifier, bool networkReachable);

    bool OpenUrl(const std::string& url) override;
    std::string ApplicationIdentifier() const override { return applicationIdentifier_; }
    bool IsNetworkReachable() const override { return reachable_; }
    void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
    int targetFrameRate() const override { return targetFrameRate_; }
    void SetVSyncCount(int count) override { vSyncCount_ = count; }
    int vSyncCount() const override { return vSyncCount_; }

    void SetNetworkReachable(bool reachable) { reachable_ = reachable; }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

  private:
    std::string applicationIdentifier_;
    bool reachable_ = true;
    int targetFrameRate_ = -1;  // -1: the platform's default
    int vSyncCount_ = 1;
    std::vector<std::string> openedUrls_;
};

}  // namespace ph
