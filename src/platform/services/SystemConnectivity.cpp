/*
 * Answers whether the network is reachable, either from a fixed mode or from looks at the system
 * on a worker thread. The constructor, SetMode and Tick lead to StartProbe, which runs AskSystem
 * on a detached thread; the answer lands in the shared Probe, where IsReachable reads it without
 * waiting. Tick has to be called regularly, or the answer in System mode grows old.
 */
#include "platform/services/SystemConnectivity.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <sys/socket.h>

#include <atomic>
#include <thread>

#include "platform/app/Time.h"
#include "platform/services/ServicesModule.h"

namespace ph {

std::optional<NetworkMode> ParseNetworkMode(std::string_view text) {
    if (text == "system") return NetworkMode::System;
    if (text == "online") return NetworkMode::Online;
    if (text == "offline") return NetworkMode::Offline;
    return std::nullopt;
}

const char* NetworkModeName(NetworkMode mode) {
    switch (mode) {
        case NetworkMode::System:
            return "system";
        case NetworkMode::Online:
            return "online";
        case NetworkMode::Offline:
            return "offline";
    }
    return "system";
}

Connectivity& Connectivity::Current() {
    return ServicesModule::Get().connectivity();
}

// Shared with the worker thread, which may outlive the object (a name lookup
// is not cut short at quit).
struct SystemConnectivity::Probe {
    std::atomic<bool> reachable{true};
    std::atomic<bool> running{false};
};

// The interval is at least 0.5 seconds, so a refreshSeconds of 0 or below does not start a look on
// every tick.
SystemConnectivity::SystemConnectivity(NetworkMode mode, std::string host, float refreshSeconds)
    : mode_(mode),
      host_(std::move(host)),
      refreshSeconds_(refreshSeconds > 0.5f ? refreshSeconds : 0.5f),
      probe_(std::make_shared<Probe>()) {
    if (mode_ == NetworkMode::System) StartProbe();
}

SystemConnectivity::~SystemConnectivity() = default;

bool SystemConnectivity::IsReachable() const {
    switch (mode_) {
        case NetworkMode::Online:
            return true;
        case NetworkMode::Offline:
            return false;
        case NetworkMode::System:
            break;
    }
    return probe_->reachable.load();
}

void SystemConnectivity::SetMode(NetworkMode mode) {
    mode_ = mode;
    if (mode_ == NetworkMode::System) StartProbe();
}

void SystemConnectivity::Tick() {
    if (mode_ != NetworkMode::System) return;
    if (Time::unscaledTimeAsDouble() >= nextProbeAt_) StartProbe();
}

void SystemConnectivity::StartProbe() {
    // Set before the check below, so when a look drags on the next try comes an interval later,
    // not each frame: with 5 seconds, a try at 10 is followed by one at 15.
    nextProbeAt_ = Time::unscaledTimeAsDouble() + refreshSeconds_;
    if (probe_->running.exchange(true)) return;  // the last look has not ended yet
    std::shared_ptr<Probe> probe = probe_;
    // The worker gets copies of the pointer and the host and does not touch this object, which may
    // be gone by then.
    std::thread([probe, host = host_] {
        // The answer is stored before running is cleared, so a newer look cannot start and then be
        // overwritten by this older result.
        probe->reachable.store(AskSystem(host));
        probe->running.store(false);
    }).detach();
}

bool SystemConnectivity::AskSystem(const std::string& host) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool interfaceUp = false;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // An interface may be listed without an address.
        if (!a->ifa_addr) continue;
        int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        unsigned flags = a->ifa_flags;
        // Loopback is left out because it is normally up even on a machine with no network.
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) {
            interfaceUp = true;
            break;
        }
    }
    freeifaddrs(list);
    if (!interfaceUp) return false;
    if (host.empty()) return true;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int rc = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (found) freeaddrinfo(found);
    return rc == 0;
}

}  // namespace ph
