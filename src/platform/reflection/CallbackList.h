#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/reflection/OperationArg.h"
#include "platform/scene/Handle.h"

namespace ph {

class SceneObject;

// A list of parameterless callbacks, wired in assets and extended from code,
// invoked as a whole: first the authored targets, in order, then the callables
// added from code, in order.
class CallbackList {
  public:
    using Callable = std::shared_ptr<const std::function<void()>>;

    // An authored entry: call `operation` (with `arg`, if any) on the component
    // named `component` of `target`; with no component, on the object itself
    // ("SetActive" with a bool).
    struct Target {
        Handle<SceneObject> target;
        std::string component;
        std::string operation;
        OperationArg arg;
    };

    void Invoke() const;
    Callable Add(std::function<void()> fn);
    void Add(const Callable& callable);
    void Remove(const Callable& callable);  // by identity
    void RemoveAllListeners() { listeners_.clear(); }
    bool Contains(const Callable& callable) const;
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }

    std::vector<Target> targets;

  private:
    std::vector<Callable> listeners_;
};

// Calls a registered operation by name on a component of `object` (or, with an
// empty component name, on the first component that has it, then the object's
// own operations). Logs a warning and returns false when nothing matches.
bool CallOperation(SceneObject* object, const std::string& component, const std::string& operation,
                   const OperationArg& arg);

}  // namespace ph
