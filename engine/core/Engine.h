#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace sk {

// The frame, in its fixed order:
//   input poll -> queued native messages -> first-active callbacks -> fixed steps (each: fixed callbacks,
//   physics step, contact callbacks, fixed-step waits) -> per-frame callbacks -> sequences and delayed
//   calls -> animation and tweens -> late per-frame callbacks -> render -> end-of-frame waits ->
//   deferred destroys -> scene loads.
// Subsystems join through hooks; every hook runs inside the exception boundary.
class Engine {
public:
    enum class Hook { Input, NativeMessages, PhysicsStep, AfterPhysicsStep, Animation, Render, EndOfFrame, Count };

    static EventToken AddHook(Hook hook, std::function<void()> fn);
    static void RemoveHook(Hook hook, EventToken token);

    // One frame that advances the clocks by `unscaledDelta` seconds.
    static void Frame(float unscaledDelta);
    // Focus and pause notices from the window or the device, delivered between frames.
    static void NotifyFocus(bool focused);
    static void NotifyPause(bool paused);
    // OnApplicationQuit for every live component.
    static void Shutdown();

    // Longest stretch of game time the fixed steps catch up on in one frame.
    static constexpr float kMaximumDeltaTime = 1.f / 3.f;
};

}  // namespace sk
