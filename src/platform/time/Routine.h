#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace ph {

// What a routine is waiting for; shared by a routine and the routines it awaits.
struct RoutineWait {
    enum class Kind { None, ScaledUntil, UnscaledUntil, Frame };
    Kind kind = Kind::None;
    double until = 0.0;            // time to reach (scaled or unscaled seconds)
    unsigned long long frame = 0;  // frame count to reach
    std::coroutine_handle<> leaf;  // the innermost suspended routine to resume
    bool done = false;
};

// A timed routine: a C++20 coroutine that can `co_await` seconds of scaled or
// unscaled time, a number of frames, or another routine (which then runs to its
// end before the caller goes on). Start it with Component::StartRoutine.
//
//   Routine Blink() {
//       co_await WaitSeconds(0.5f);
//       co_await WaitFrames(1);
//       co_await OtherRoutine();
//   }
class Routine {
  public:
    struct promise_type {
        RoutineWait* wait = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                promise_type& p = h.promise();
                if (p.continuation) return p.continuation;
                if (p.wait) p.wait->done = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }  // game code throws no exceptions
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    bool valid() const { return static_cast<bool>(handle_); }
    std::coroutine_handle<promise_type> release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it at once, with the caller's wait state.
    struct Awaiter {
        std::coroutine_handle<promise_type> child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            child.promise().continuation = parent;
            child.promise().wait = parent.promise().wait;
            return child;
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const& noexcept { return Awaiter{handle_}; }

  private:
    std::coroutine_handle<promise_type> handle_;
};

namespace routine_detail {
double ScaledNow();
double UnscaledNow();
unsigned long long FrameNow();
}  // namespace routine_detail

// Waits `seconds` of scaled game time (paused while the time scale is 0).
struct WaitSeconds {
    explicit WaitSeconds(float seconds_) : seconds(seconds_) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        RoutineWait* w = h.promise().wait;
        w->kind = RoutineWait::Kind::ScaledUntil;
        w->until = routine_detail::ScaledNow() + seconds;
        w->leaf = h;
    }
    void await_resume() const noexcept {}
};

// Waits `seconds` of real time, whatever the time scale.
struct WaitUnscaledSeconds {
    explicit WaitUnscaledSeconds(float seconds_) : seconds(seconds_) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        RoutineWait* w = h.promise().wait;
        w->kind = RoutineWait::Kind::UnscaledUntil;
        w->until = routine_detail::UnscaledNow() + seconds;
        w->leaf = h;
    }
    void await_resume() const noexcept {}
};

// Waits `frames` frames (1: go on in the next frame).
struct WaitFrames {
    explicit WaitFrames(int frames_ = 1) : frames(frames_) {}
    int frames;
    bool await_ready() const noexcept { return frames <= 0; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        RoutineWait* w = h.promise().wait;
        w->kind = RoutineWait::Kind::Frame;
        w->frame = routine_detail::FrameNow() + static_cast<unsigned long long>(frames);
        w->leaf = h;
    }
    void await_resume() const noexcept {}
};

}  // namespace ph
