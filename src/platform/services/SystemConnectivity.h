#pragma once

#include <memory>
#include <string>

#include "platform/services/Connectivity.h"

namespace ph {

// Reachability as the desktop system sees it: the network counts as
// reachable when some interface other than the loopback is up and running
// and, when a host is configured, that host's name resolves. Nothing of the
// game is sent; resolving a name is all it asks of the network.
//
// The system is asked on a worker thread (a name lookup can take seconds),
// when the object is made and then every `refreshSeconds` of unscaled time
// from Tick; IsReachable answers with the latest result, and counts as
// reachable until the first answer is in. In the Online and Offline modes
// (tests, scripts, the automation driver) the system is not asked at all.
class SystemConnectivity : public Connectivity {
  public:
    SystemConnectivity(NetworkMode mode, std::string host, float refreshSeconds);
    ~SystemConnectivity() override;

    bool IsReachable() const override;

    // Starts a new look at the system when one is due.
    void Tick();

    void SetMode(NetworkMode mode);
    NetworkMode mode() const { return mode_; }
    const std::string& host() const { return host_; }

    // One look at the system, on the calling thread.
    static bool AskSystem(const std::string& host);

  private:
    struct Probe;
    void StartProbe();

    NetworkMode mode_;
    std::string host_;
    float refreshSeconds_;
    double nextProbeAt_ = 0.0;
    std::shared_ptr<Probe> probe_;
};

}  // namespace ph
