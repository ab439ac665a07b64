#pragma once

#include <memory>
#include <string>

namespace ph {

// The device's vibrator service. A phone build installs its own (on Android:
// through the current activity's "vibrator" system service); everywhere else
// the desktop one stands in, which is not a mobile platform and never buzzes.
class Vibrator {
  public:
    virtual ~Vibrator() = default;

    // A phone whose vibrator the game may use.
    virtual bool isMobilePlatform() const = 0;
    // The operating system's own description, e.g.
    // "Android OS 13 / API-33 (TQ3A.230901.001/10750268)".
    virtual std::string operatingSystem() const = 0;
    // Reaches the vibrator service for a system of `apiLevel` (on Android: the
    // current activity, its application context, the vibrator service and,
    // from level 26, the one-shot effect class). False when it cannot.
    virtual bool Connect(int apiLevel) = 0;
    // The plain vibration of systems below API level 26.
    virtual void Vibrate(long milliseconds) = 0;
    // A one-shot effect (API level 26 on); an amplitude of -1 is the device's default.
    virtual void VibrateOneShot(long milliseconds, int amplitude) = 0;

    // The vibrator in use: the desktop one unless another was installed.
    static Vibrator& Current();
    // Installs `vibrator` (null puts the desktop one back).
    static void Install(std::unique_ptr<Vibrator> vibrator);
};

}  // namespace ph
