/*
 * Turns mouse drags and wheel steps into touches of fingers 0 and 1, driven by one shared state
 * whose mode decides what each call does. A drag goes from Idle to Armed on Press, to Dragging
 * once Move has gone far enough, and back to Idle on Release. A wheel pinch goes from Idle to
 * Wheel, collects its steps in Wheel, applies them in Step and ends there, or earlier through
 * Lift. Both finger positions are derived from a centre and a half-spread vector.
 */
#include "engine/input/MousePinch.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace sk {
namespace {

enum class Mode { Idle, Armed, Dragging, Wheel };

struct State {
    Mode mode = Mode::Idle;
    int button = -1;
    Vector2 centre;  // the press point, or the pointer when the wheel pinch began
    Vector2 half;    // finger 0 sits at centre + half, finger 1 at centre - half
    Vector2 screen;
    float pending = 0.f;  // wheel: half-spread still to apply
    bool downThisFrame = false;
    int idleFrames = 0;
};

State& S() {
    static State s;
    return s;
}

// Each finger is clamped on its own: with the centre at x 50 and a half-spread of 80, finger 1
// would be at -30 and is put at 0 while finger 0 stays at 130.
Vector2 OnScreen(Vector2 p) {
    const Vector2 size = S().screen;
    return {std::clamp(p.x, 0.f, std::max(size.x, 0.f)), std::clamp(p.y, 0.f, std::max(size.y, 0.f))};
}

void Queue(Input::PointerAction action) {
    const State& s = S();
    Input::QueuePointer(0, action, OnScreen(s.centre + s.half));
    Input::QueuePointer(1, action, OnScreen(s.centre - s.half));
}

// The widest half-spread at which one finger still moves on the screen.
float WheelRoom() {
    const State& s = S();
    return std::max({s.centre.y, s.screen.y - s.centre.y, MousePinch::kMinHalfSpread});
}

void FollowPointer(Vector2 p) {
    State& s = S();
    const Vector2 d = p - s.centre;
    const float length = d.magnitude();
    // A pointer 4 pixels right of the centre gives a half-spread of (10, 0): the direction is kept
    // and the length raised to the minimum.
    if (length >= MousePinch::kMinHalfSpread) s.half = d;
    else if (length > kEpsilon) s.half = d * (MousePinch::kMinHalfSpread / length);
    else s.half = s.half.normalized() * MousePinch::kMinHalfSpread;  // through the press point: keep the side
}

}  // namespace

bool MousePinch::busy() { return S().mode != Mode::Idle; }
bool MousePinch::dragging() { return S().mode == Mode::Armed || S().mode == Mode::Dragging; }
bool MousePinch::dragging(int button) { return dragging() && S().button == button; }
bool MousePinch::wheeling() { return S().mode == Mode::Wheel; }

void MousePinch::Press(int button, Vector2 p, Vector2 screenSize) {
    // Fingers still down from an earlier gesture get their Up before the state is overwritten.
    Lift();
    State& s = S();
    s = {};
    s.mode = Mode::Armed;
    s.button = button;
    s.centre = p;
    s.screen = screenSize;
}

void MousePinch::Move(Vector2 p) {
    State& s = S();
    if (s.mode == Mode::Armed) {
        if ((p - s.centre).magnitude() < kDragStart) return;
        s.half = p - s.centre;
        s.mode = Mode::Dragging;
        Queue(Input::PointerAction::Down);
        return;
    }
    if (s.mode != Mode::Dragging) return;
    FollowPointer(p);
    Queue(Input::PointerAction::Move);
}

void MousePinch::Release(Vector2 p) {
    State& s = S();
    if (s.mode == Mode::Dragging) {
        FollowPointer(p);
        Queue(Input::PointerAction::Up);
    }
    // A press that never became a drag has put no finger down, so it is just forgotten; a wheel
    // pinch is left alone.
    if (dragging()) s = {};
}

void MousePinch::Wheel(float steps, Vector2 p, Vector2 screenSize) {
    State& s = S();
    if (steps == 0.f || dragging()) return;
    if (s.mode == Mode::Idle) {
        s = {};
        s.mode = Mode::Wheel;
        s.centre = p;
        s.screen = screenSize;
        s.half = {0.f, std::clamp(steps > 0.f ? kWheelNarrowHalf : kWheelWideHalf, kMinHalfSpread, WheelRoom())};
        s.downThisFrame = true;
        Queue(Input::PointerAction::Down);
    }
    // Steps add up until Step applies them: two steps away from the user widen the half-spread by
    // 50.
    s.pending += steps * kWheelStep;
    s.idleFrames = 0;
}

void MousePinch::Step() {
    State& s = S();
    if (s.mode != Mode::Wheel) return;
    // The fingers touch down in a frame of their own, as a pinch begins before it moves.
    if (s.downThisFrame) {
        s.downThisFrame = false;
        return;
    }
    if (s.pending != 0.f) {
        const float half = std::clamp(s.half.y + s.pending, kMinHalfSpread, WheelRoom());
        // Cleared even when the clamp cut it short, so steps past the limit are not owed to a
        // later frame.
        s.pending = 0.f;
        s.idleFrames = 0;
        if (half != s.half.y) {
            s.half.y = half;
            Queue(Input::PointerAction::Move);
        }
        return;
    }
    if (++s.idleFrames >= kWheelHoldFrames) {
        Queue(Input::PointerAction::Up);
        s = {};
    }
}

void MousePinch::Lift() {
    State& s = S();
    if (s.mode == Mode::Dragging || s.mode == Mode::Wheel) Queue(Input::PointerAction::Up);
    s = {};
}

// Unlike Lift, this queues no Up.
void MousePinch::Reset() { S() = {}; }

}  // namespace sk
