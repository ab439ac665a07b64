#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ph {

class Engine;
class Scene;

// An engine subsystem that takes part in the frame (physics, tweens, input,
// rendering, audio). Each registers a factory once; every Engine creates one of
// each, in ascending `order`, and calls their phases in that order:
//   input -> updates -> physics -> delayed calls and routines -> tweens ->
//   deferred destruction -> pending scene load -> render
class EngineModule {
  public:
    virtual ~EngineModule() = default;
    virtual void OnInput(Engine&) {}
    virtual void OnPhysics(Engine&) {}
    virtual void OnTweens(Engine&) {}
    virtual void OnRender(Engine&) {}
    // Before a scene's objects are destroyed on a load, and after a new one is live.
    virtual void OnSceneUnloading(Engine&, Scene&) {}
    virtual void OnSceneLoaded(Engine&, Scene&) {}
    virtual void OnQuit(Engine&) {}

    using Factory = std::function<std::unique_ptr<EngineModule>()>;
    static bool Register(std::string name, int order, Factory factory);

    struct Registration {
        std::string name;
        int order;
        Factory factory;
    };
    static const std::vector<Registration>& Registrations();
};

}  // namespace ph
