#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ph::test {

// A component that writes "<label>.<hook>" to a shared journal for every
// lifecycle hook, so tests can check the order hooks ran in.
class LifecycleRecorder : public Component {
  public:
    std::string label;
    Handle<LifecycleRecorder> buddy;  // a reference field, for asset tests
    int pings = 0;

    static std::vector<std::string>& Journal();

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy(bool sceneUnloading) override {
        Note(sceneUnloading ? "destroy-unloading" : "destroy");
    }
    void OnAppQuit() override { Note("quit"); }

    void Ping();  // an operation, for delayed calls

  private:
    void Note(const char* hook);
};

}  // namespace ph::test
