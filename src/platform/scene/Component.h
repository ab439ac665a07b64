#pragma once

#include <memory>
#include <string>

#include "platform/scene/Contact.h"
#include "platform/scene/Handle.h"

namespace ph {

class SceneObject;
class Routine;
struct TypeInfo;

using RoutineId = unsigned long long;

// Base of every component. Lifecycle, in order (see docs/engine.md):
//   OnCreate    once, the first time its object is active in a live scene; for a
//               template copy or a scene, every component is created before any
//               of them is enabled.
//   OnEnable    each time it becomes enabled with its object active in the hierarchy.
//   OnStart     once, before its first update.
//   OnUpdate    every frame while enabled and active.
//   OnDisable   each time it stops being enabled-and-active (also before destruction).
//   OnDestroy   once, when it is really destroyed (end of frame, or scene unload).
//   OnAppQuit   when the game quits, to every live component.
// Trigger and collision entries come from the physics step.
class Component {
  public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject* object() const { return object_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyRequested_ || !lifeToken_->alive; }

    const TypeInfo* typeInfo() const { return type_; }
    const std::string& TypeName() const;

    // Named delayed calls: runs the registered operation `op` of this component
    // after `seconds` of scaled time. A new schedule of the same operation
    // replaces the pending one.
    void ScheduleCall(const std::string& op, float seconds);
    void CancelCall(const std::string& op);
    void CancelAllCalls();
    bool IsCallPending(const std::string& op) const;

    // Timed routines (C++20 coroutines). A routine runs at once up to its first
    // wait; it ends with its component and stops when its object is deactivated.
    RoutineId StartRoutine(Routine routine);
    // The same, but the routine goes on while the object is inactive (work an
    // outside service finishes after the screen that asked for it has closed).
    RoutineId StartRoutineKeptWhileInactive(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy(bool sceneUnloading) { (void)sceneUnloading; }
    virtual void OnAppQuit() {}
    virtual void OnTriggerEnter(const Contact& contact) { (void)contact; }
    virtual void OnCollisionEnter(const Contact& contact) { (void)contact; }

    const std::shared_ptr<LifeToken>& lifeToken() const { return lifeToken_; }

  protected:
    // While listening, OnTransformChanged runs at each change of the
    // object's world placement (its own transform, an ancestor's, a new
    // parent), before anything reads it. It must not change the scene; the
    // physics only notes what moved there. A listening component stops
    // before it is destroyed.
    void ListenToTransform(bool listen);
    virtual void OnTransformChanged() {}

  private:
    RoutineId StartRoutineWithLife(Routine routine, bool keepWhileInactive);

    friend class SceneObject;
    friend class Lifecycle;
    friend class ObjectCloner;
    friend class TypeRegistry;
    friend class UpdateList;

    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::shared_ptr<LifeToken> lifeToken_;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyRequested_ = false;
    bool listensToTransform_ = false;
    int updateIndex_ = -1;
    int startIndex_ = -1;
};

}  // namespace ph
