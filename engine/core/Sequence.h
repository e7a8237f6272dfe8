#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Time.h"

namespace sk {

using SequenceId = std::uint64_t;

// What a suspended sequence waits for; checked by the frame loop.
struct SequenceWait {
    enum class Kind { None, ScaledTime, UnscaledTime, Frame, EndOfFrame, FixedStep, Condition, Child };
    Kind kind = Kind::None;
    double until = 0.0;
    std::int64_t frame = 0;   // the frame in which the wait began (or the frame to reach)
    std::function<bool()> condition;
};

// A resumable sequence: a C++20 coroutine owned by a behaviour (Behaviour::StartSequence).
// Take parameters by value; never keep references to locals of the caller across a wait.
class Sequence {
public:
    struct promise_type;
    using CoHandle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(CoHandle h) noexcept {
            auto parent = h.promise().parent;
            return parent ? parent : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        SequenceWait wait;
        CoHandle child;
        std::coroutine_handle<> parent;
        std::exception_ptr exception;

        Sequence get_return_object() { return Sequence(CoHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Sequence() = default;
    explicit Sequence(CoHandle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    CoHandle handle() const { return h_; }

    // Awaiting a sequence inside another starts it at once and resumes the caller when it ends.
    struct Awaiter;
    Awaiter operator co_await() &&;

private:
    friend struct Awaiter;
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    CoHandle h_;
};

struct Sequence::Awaiter {
        Sequence inner;
        CoHandle caller;
        bool await_ready() const noexcept { return !inner.h_ || inner.h_.done(); }
        std::coroutine_handle<> await_suspend(CoHandle h) {
            caller = h;
            inner.h_.promise().parent = h;
            h.promise().child = inner.h_;
            h.promise().wait = SequenceWait{SequenceWait::Kind::Child, 0.0, 0, {}};
            return inner.h_;
        }
        void await_resume() {
            if (caller) caller.promise().child = {};
            if (inner.h_ && inner.h_.promise().exception) std::rethrow_exception(inner.h_.promise().exception);
        }
    };

inline Sequence::Awaiter Sequence::operator co_await() && { return Awaiter{std::move(*this), {}}; }

namespace detail {
struct WaitAwaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::CoHandle h) {
        wait.frame = wait.kind == SequenceWait::Kind::Frame ? wait.frame : Time::frameCount();
        h.promise().wait = std::move(wait);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// co_await WaitSeconds(0.5f): scaled game time.
inline detail::WaitAwaiter WaitSeconds(float seconds) {
    return {{SequenceWait::Kind::ScaledTime, Time::time() + seconds, 0, {}}};
}
// Unscaled time: unaffected by the time scale.
inline detail::WaitAwaiter WaitUnscaledSeconds(float seconds) {
    return {{SequenceWait::Kind::UnscaledTime, Time::unscaledTime() + seconds, 0, {}}};
}
// The next frame's sequence step.
inline detail::WaitAwaiter NextFrame() { return {{SequenceWait::Kind::Frame, 0.0, Time::frameCount() + 1, {}}}; }
// `frames` frames from now (at least one).
inline detail::WaitAwaiter WaitFrames(int frames) {
    return {{SequenceWait::Kind::Frame, 0.0, Time::frameCount() + (frames < 1 ? 1 : frames), {}}};
}
// After this frame has been drawn.
inline detail::WaitAwaiter EndOfFrame() { return {{SequenceWait::Kind::EndOfFrame, 0.0, 0, {}}}; }
// After the next fixed (physics) step.
inline detail::WaitAwaiter NextFixedStep() { return {{SequenceWait::Kind::FixedStep, 0.0, 0, {}}}; }
// Until `condition` answers true (tested once a frame, from the next frame on).
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{SequenceWait::Kind::Condition, 0.0, 0, std::move(condition)}};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return {{SequenceWait::Kind::Condition, 0.0, 0, [c = std::move(condition)] { return !c(); }}};
}

}  // namespace sk
