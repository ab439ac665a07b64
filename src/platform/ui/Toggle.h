#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/reflection/CallbackList.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Selectable.h"

namespace ph {

class SceneObject;

// An on/off switch: each tap flips `isOn`, shows `graphicOn` (and hides
// `graphicOff`) while on, and runs `onValueChanged` (wired targets, then the
// plain callables) and the listeners told the new value.
class Toggle : public Selectable {
  public:
    bool isOn = false;
    Handle<SceneObject> graphicOn;
    Handle<SceneObject> graphicOff;
    CallbackList onValueChanged;

    using Listener = std::function<void(bool isOn)>;
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }

    // Changes the value; `notify` false sets it quietly (showing saved state).
    void SetIsOn(bool value, bool notify = true);
    void Flip() { SetIsOn(!isOn); }

    void OnCreate() override;
    void OnPointerTap(const PointerEvent&) override;

  private:
    void ShowState();
    std::vector<Listener> listeners_;
};

}  // namespace ph
