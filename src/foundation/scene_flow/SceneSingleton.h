#pragma once

#include <string>

#include "foundation/scene_flow/SceneInstance.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"

namespace ph {

// Base of scene components of which one instance may exist at a time. The
// first one created registers itself; a later one of the same type reports an
// error and removes itself at once (its object stays). The registration lives
// as long as the instance does, and is cleared when the game quits.
//
// A derived class that overrides OnCreate or OnAppQuit calls the base version
// first; after SceneSingleton<T>::OnCreate() it returns at once when
// isDestroyed() is true.
template <class T>
class SceneSingleton : public Component {
  public:
    // The registered instance, or null; there is no lazy creation.
    static T* Instance() { return m_Instance.get(); }

    void OnCreate() override {
        T* self = static_cast<T*>(this);
        T* current = m_Instance.get();
        if (!current) {
            m_Instance.Register(self);
            return;
        }
        if (current != self) {
            Log::Error("Another instance of " + TypeName() +
                       " is already exist! Destroying self...");
            SceneObject::DestroyImmediate(this);
        }
    }

    void OnAppQuit() override { m_Instance.Clear(); }

  private:
    static inline SceneInstance<T> m_Instance;
};

}  // namespace ph
