#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/log/LogCapture.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Calendar.h"

namespace ph {

struct HarnessOptions {
    // Searched before the built-in assets (test fixtures, level makers' files).
    std::vector<std::filesystem::path> extraAssetRoots;
    std::uint64_t seed = 1;
    std::optional<CalendarDate> date;
    // False: the run gets a fresh in-memory preference store. True: it uses
    // whatever store is current (a test that opened one in a directory).
    bool keepCurrentStore = false;
    // What network reachability reports ("online", "offline" or "system"):
    // fixed by default, so a run does not depend on the machine's network.
    std::string network = "online";
};

// Runs the real frame loop headless at a fixed 1/60 s step, for tests and tools:
// load a scene or a template, advance time, find and inspect objects, and read
// what was logged.
class HeadlessHarness {
  public:
    explicit HeadlessHarness(HarnessOptions options = {});
    ~HeadlessHarness();

    Engine& engine() { return *engine_; }
    LogCapture& log() { return log_; }

    bool LoadScene(int buildIndex);
    bool LoadScenePath(const std::string& assetPath);
    SceneObject* Instantiate(const std::string& templatePath, SceneObject* parent = nullptr);

    // Runs whole frames for `seconds` of unscaled time (rounded to frames).
    void Advance(float seconds);
    void Step(int frames = 1);

    SceneObject* Find(const std::string& nameOrPath, bool includeInactive = true) const;
    template <class T>
    T* Get(const std::string& nameOrPath) const {
        SceneObject* o = Find(nameOrPath);
        return o ? o->GetComponent<T>() : nullptr;
    }

  private:
    LogCapture log_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace ph
