#pragma once

#include "engine/core/Portability.h"

#include <exception>
#include <functional>
#include <utility>

namespace rt {

// What a routine can wait for. A wait never ends in the frame it began,
// except EndOfFrame, which ends when the current frame has been drawn up.
struct WaitSeconds {  // game time: slowed and stopped by the time scale
    float seconds;
};
struct WaitRealSeconds {  // real time: ignores the time scale
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct NextFrame {};
struct EndOfFrame {};
struct NextPhysicsStep {};

class Routine;

namespace detail {

enum class WaitKind { None, GameSeconds, RealSeconds, Condition, NextFrame, EndOfFrame, PhysicsStep, Child };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0.0;  // clock value for the timed waits
    long frame = 0;      // frame in which the wait began
    std::function<bool()> condition;
    unsigned child = 0;  // routine id for a nested routine
};

struct RoutinePromise;
using RoutineCoroutine = std::coroutine_handle<RoutinePromise>;

struct RoutinePromise {
    RoutineWait wait;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    std::suspend_always await_transform(WaitSeconds w);
    std::suspend_always await_transform(WaitRealSeconds w);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(EndOfFrame);
    std::suspend_always await_transform(NextPhysicsStep);
    // A nested routine runs under the same owner; the caller goes on once it ends.
    std::suspend_always await_transform(Routine child);
};

}  // namespace detail

// A timed routine: a C++20 coroutine that co_awaits the waits above (or
// another Routine). Owned by the scheduler once started.
class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    detail::RoutineCoroutine Release() { return std::exchange(handle_, {}); }

private:
    friend struct detail::RoutinePromise;
    explicit Routine(detail::RoutineCoroutine handle) : handle_(handle) {}
    detail::RoutineCoroutine handle_;
};

}  // namespace rt
