#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AppOpenAdNetwork.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/LocalAdView.h"

namespace ph {

class ServiceSettings;

// The app-open ad network of a desktop build, with no ad server behind it.
// It initialises after a short delay and loads an ad with the latency of the
// settings (a unit id must be in the network's usual form,
// "ca-app-pub-<16 digits>/<10 digits>"); the fill says whether loads
// succeed (fill), fail with no fill (nofill) or load an ad that then fails
// to present (fail_display). A load that ends while the network is not
// reachable fails. A shown ad is a real full-screen panel (LocalAdView) with
// a countdown, after which its close button appears; each show pays the
// settings' value in micro-units.
//
// It passes on the application's foreground and background changes
// (ApplicationState) to its app-state subscribers, in the next Tick. Its
// clock is the frame's unscaled time.
class LocalAppOpenAdNetwork : public AppOpenAdNetwork {
  public:
    LocalAppOpenAdNetwork(const ServiceSettings& settings, std::function<bool()> reachable);
    ~LocalAppOpenAdNetwork() override;

    void Initialize(std::function<void()> done) override;
    void Load(const std::string& adUnitId, LoadDone done) override;
    int SubscribeAppState(std::function<void(AppState)> handler) override;
    void UnsubscribeAppState(int id) override;

    void Tick();

    // --- for the automation driver and tests ---
    void SetFill(AdFill fill) { fill_ = fill; }
    AdFill fill() const { return fill_; }
    // What later impressions pay, in millionths (also a negative value, as a
    // real SDK may report one it cannot tell).
    void SetValueMicros(long long valueMicros) { valueMicros_ = valueMicros; }
    bool showing() const { return showingAd_ != nullptr; }
    // The player closes the showing ad now (also before its countdown
    // ends); false when none is showing.
    bool CloseShowingAd();
    float secondsLeft() const;
    int loadCount() const { return loadCount_; }
    int showCount() const { return showCount_; }
    LocalAdView& view() { return view_; }

    static bool IsValidAdUnitId(const std::string& id);

  private:
    class Ad;
    friend class Ad;
    void Show(Ad* ad);
    void Post(std::function<void()> event) { posted_.push_back(std::move(event)); }

    std::string networkName_;
    float initDelay_;
    float latency_;
    float countdown_;
    long long valueMicros_;
    std::string currency_;
    std::function<bool()> reachable_;
    AdFill fill_ = AdFill::Fill;

    struct PendingLoad {
        double due;
        std::string adUnitId;
        AdFill fill;
        LoadDone done;
    };
    bool initialized_ = false;
    std::optional<double> initDue_;
    std::vector<std::function<void()>> initDone_;
    std::vector<PendingLoad> loads_;
    std::map<int, std::function<void(AppState)>> appStateHandlers_;
    int nextId_ = 1;
    int stateSubscription_ = 0;
    Ad* showingAd_ = nullptr;
    std::shared_ptr<Ad> showingHold_;  // the showing ad is kept until it closes
    double shownAt_ = 0.0;
    std::vector<std::function<void()>> posted_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int loadCount_ = 0;
    int showCount_ = 0;
    LocalAdView view_;
};

}  // namespace ph
