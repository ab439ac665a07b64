/*
 * Runs a list of callbacks: authored entries are looked up by name each time and called through
 * CallOperation, while callables added from code are called directly. CallOperation picks the
 * component and its OperationInfo, and CallOn converts the argument to the kind the operation
 * takes before the call. A name or argument that does not match is logged and skipped, so the
 * entries after it still run.
 */
#include "platform/reflection/CallbackList.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/reflection/TypeInfo.h"
#include "platform/scene/SceneObject.h"

namespace ph {

void CallbackList::Invoke() const {
    // Copies, so that a callback may change the list while it runs.
    std::vector<Target> authored = targets;
    // Holding the shared pointers also keeps a callable alive if it removes itself; adding or
    // removing one during the run takes effect from the next Invoke.
    std::vector<Callable> callables = listeners_;
    for (const Target& t : authored) {
        SceneObject* object = t.target.get();
        if (!object) continue;  // its target is gone: skipped, as a missing reference
        CallOperation(object, t.component, t.operation, t.arg);
    }
    for (const Callable& c : callables) {
        if (c && *c) (*c)();
    }
}

// The returned pointer is the identity that Remove and Contains compare, so the caller keeps it to
// take the callback out again.
CallbackList::Callable CallbackList::Add(std::function<void()> fn) {
    auto callable = std::make_shared<const std::function<void()>>(std::move(fn));
    listeners_.push_back(callable);
    return callable;
}

void CallbackList::Add(const Callable& callable) {
    if (callable) listeners_.push_back(callable);
}

void CallbackList::Remove(const Callable& callable) {
    // Takes out one entry; a callable added twice needs two calls.
    auto it = std::find(listeners_.begin(), listeners_.end(), callable);
    if (it != listeners_.end()) listeners_.erase(it);
}

bool CallbackList::Contains(const Callable& callable) const {
    return std::find(listeners_.begin(), listeners_.end(), callable) != listeners_.end();
}

namespace {
bool CallOn(Component* c, const OperationInfo& op, const OperationArg& arg,
            const std::string& operation) {
    // Conversion comes first so that op.call gets an argument of the kind the operation declares.
    auto converted = ConvertArg(arg, op.arg);
    if (!converted) {
        Log::Warning("Operation " + operation + " of " + c->TypeName() + " takes " +
                     ArgKindName(op.arg) + "; the call was skipped");
        return false;
    }
    op.call(c, *converted);
    return true;
}
}  // namespace

bool CallOperation(SceneObject* object, const std::string& component, const std::string& operation,
                   const OperationArg& arg) {
    if (!object) return false;
    if (component.empty() || component == "SceneObject") {
        // Tested before the components, so with an empty component name SetActive goes to the
        // object itself.
        if (operation == "SetActive") {
            if (auto* b = std::get_if<bool>(&arg)) {
                object->SetActive(*b);
                return true;
            }
            Log::Warning("SetActive needs a bool argument");
            return false;
        }
        if (component == "SceneObject") {
            Log::Warning("Objects have no operation " + operation);
            return false;
        }
        for (auto& c : object->components()) {
            if (c->isDestroyed() || !c->typeInfo()) continue;
            if (const OperationInfo* op = c->typeInfo()->FindOperation(operation)) {
                // The first component with the operation decides, even when the argument does not
                // convert; later ones are not tried.
                return CallOn(c.get(), *op, arg, operation);
            }
        }
        Log::Warning("No component of " + object->name() + " has an operation " + operation);
        return false;
    }
    Component* c = object->GetComponentByTypeName(component);
    if (!c) {
        Log::Warning("Object " + object->name() + " has no " + component + " for " + operation);
        return false;
    }
    const OperationInfo* op = c->typeInfo() ? c->typeInfo()->FindOperation(operation) : nullptr;
    if (!op) {
        Log::Warning(component + " has no operation " + operation);
        return false;
    }
    return CallOn(c, *op, arg, operation);
}

}  // namespace ph
