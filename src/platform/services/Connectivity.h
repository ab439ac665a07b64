#pragma once

#include <optional>
#include <string_view>

namespace ph {

// Where the answer to "is the network reachable?" comes from: the system
// (SystemConnectivity asks it), or a fixed answer for tests and scripts.
enum class NetworkMode { System = 0, Online = 1, Offline = 2 };

// "system", "online", "offline"; empty for another text.
std::optional<NetworkMode> ParseNetworkMode(std::string_view text);
const char* NetworkModeName(NetworkMode mode);

// Network reachability. Asking never blocks: the answer is the latest one
// known.
class Connectivity {
  public:
    virtual ~Connectivity() = default;

    virtual bool IsReachable() const = 0;

    // The connectivity of the running engine (see ServicesModule).
    static Connectivity& Current();
};

}  // namespace ph
