/*
 * Implements the component's own state changes and forwards delayed calls and routines to the
 * current engine's services, with the component as their owner. Without a current engine those
 * requests do nothing, and starting a routine returns 0. Enabling also goes through the engine,
 * whose lifecycle is told after the flag has changed.
 */
#include "platform/scene/Component.h"

#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeInfo.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/CallScheduler.h"
#include "platform/time/Routine.h"
#include "platform/time/RoutineRunner.h"

namespace ph {

Component::Component() : lifeToken_(std::make_shared<LifeToken>()) {}

Component::~Component() {
    // Others may share the token and outlive the component; this is how they learn that it has
    // gone.
    lifeToken_->alive = false;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Outside a scene only the flag changes, with no lifecycle notice.
    if (Engine* e = Engine::Current(); e && object_ && object_->scene()) {
        e->lifecycle().EnabledChanged(this);
    }
}

void Component::ListenToTransform(bool listen) {
    // Skipping repeats keeps the component in the listener list at most once. Before it has an
    // object the request is dropped and the flag stays false, so it must be made again later.
    if (listen == listensToTransform_ || !object_) return;
    listensToTransform_ = listen;
    if (listen) {
        object_->transformListeners_.push_back(this);
    } else {
        std::erase(object_->transformListeners_, this);
    }
}

bool Component::isActiveAndEnabled() const {
    // Tells whether OnEnable has run without a matching OnDisable, which can differ from the
    // enabled_ flag, for example while the object is inactive.
    return enabledCalled_ && !destroyRequested_;
}

const std::string& Component::TypeName() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string unregistered = "Component";
    return type_ ? type_->name : unregistered;
}

void Component::ScheduleCall(const std::string& op, float seconds) {
    Engine* e = Engine::Current();
    if (!e || isDestroyed()) return;
    const OperationInfo* info = type_ ? type_->FindOperation(op) : nullptr;
    // A scheduled call carries just a name, so an operation that expects an argument is refused
    // now, not when the time is up.
    if (!info || info->arg != ArgKind::None) {
        Log::Warning("Cannot schedule " + op + " on " + TypeName() +
                     ": it is not a registered operation without arguments");
        return;
    }
    e->calls().Schedule(this, op, seconds);
}

void Component::CancelCall(const std::string& op) {
    if (Engine* e = Engine::Current()) e->calls().Cancel(this, op);
}

void Component::CancelAllCalls() {
    if (Engine* e = Engine::Current()) e->calls().CancelAll(this);
}

bool Component::IsCallPending(const std::string& op) const {
    Engine* e = Engine::Current();
    return e && e->calls().IsPending(this, op);
}

RoutineId Component::StartRoutine(Routine routine) {
    return StartRoutineWithLife(std::move(routine), false);
}

RoutineId Component::StartRoutineKeptWhileInactive(Routine routine) {
    return StartRoutineWithLife(std::move(routine), true);
}

RoutineId Component::StartRoutineWithLife(Routine routine, bool keepWhileInactive) {
    Engine* e = Engine::Current();
    if (!e || !routine.valid()) return 0;
    // This applies to both kinds of routine: one kept while inactive still needs an active object
    // to start.
    if (isDestroyed() || !object_ || !object_->activeInHierarchy()) {
        Log::Warning("A routine of " + TypeName() +
                     " cannot start while its object is inactive or destroyed");
        return 0;
    }
    return e->routines().Start(this, std::move(routine), keepWhileInactive);
}

void Component::StopRoutine(RoutineId id) {
    // The id alone selects the routine here, while StopAllRoutines selects by component.
    if (Engine* e = Engine::Current()) e->routines().Stop(id);
}

void Component::StopAllRoutines() {
    if (Engine* e = Engine::Current()) e->routines().StopAll(this);
}

}  // namespace ph
