#pragma once

#include <memory>

namespace ph {

// Shared between an object (or component) and every handle to it; cleared
// when the object is really destroyed, so handles read as empty from then on.
struct LifeToken {
    bool alive = true;
};

// A weak handle to a scene object or a component. `get()` is null once the
// target has been destroyed (at the end of the frame in which it was asked to be).
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    template <class U>
    Handle(U* target)  // NOLINT: implicit on purpose, handles stand in for pointers
        : token_(target ? target->lifeToken() : nullptr), ptr_(target) {}
    template <class U>
    Handle(const Handle<U>& other) : token_(other.token()), ptr_(other.rawPointer()) {}

    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        token_.reset();
        ptr_ = nullptr;
    }

    // The pointer as it was set, alive or not; only for identity comparisons
    // of remembered targets (never dereference it).
    T* rawPointer() const { return ptr_; }
    const std::shared_ptr<LifeToken>& token() const { return token_; }

  private:
    std::shared_ptr<LifeToken> token_;
    T* ptr_ = nullptr;
};

}  // namespace ph
