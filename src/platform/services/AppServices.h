#pragma once

#include <string>

namespace ph {

// What the game asks of the operating system and the application shell:
// opening an address, the application's identifier, whether the network is
// reachable, and the frame pacing the app wants.
class AppServices {
  public:
    virtual ~AppServices() = default;

    // Asks the system to open `url`; false when it cannot.
    virtual bool OpenUrl(const std::string& url) = 0;
    // The application identifier, e.g. "com.example.game"; empty when unknown.
    virtual std::string ApplicationIdentifier() const = 0;
    virtual bool IsNetworkReachable() const = 0;

    // Frames per second the app asks for, and how many display refreshes a
    // frame waits for (0: vertical sync off). The frame loop honours them.
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
    virtual int targetFrameRate() const = 0;
    virtual void SetVSyncCount(int count) = 0;
    virtual int vSyncCount() const = 0;

    // The application services of the running engine (see ServicesModule).
    static AppServices& Current();
};

}  // namespace ph
