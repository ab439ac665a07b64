#pragma once

#include "platform/scene/Handle.h"

namespace ph {

// The one way to reach the single instance of a scene component: a static
// `SceneInstance<T> instance` that the component registers in OnCreate. It
// is a self-clearing handle, so it reads as null once that component is
// destroyed (a scene change never leaves it dangling), and a second
// component's Release never clears an instance that is not its own. It reads
// like the pointer it stands for: `if (T::instance) T::instance->Do();`.
template <class T>
class SceneInstance {
  public:
    T* get() const { return handle_.get(); }
    operator T*() const { return handle_.get(); }  // NOLINT: implicit on purpose
    T* operator->() const { return handle_.get(); }

    // Makes `self` the instance.
    void Register(T* self) { handle_ = Handle<T>(self); }
    // Clears the instance when it is `self`.
    void Release(const T* self) {
        if (handle_.get() == self) handle_.reset();
    }
    // Clears the instance, whoever it is (the game quitting).
    void Clear() { handle_.reset(); }

  private:
    Handle<T> handle_;
};

}  // namespace ph
