#pragma once
#include "engine/core/Math.h"

namespace sk {

// A second finger for a desktop without a touch screen, so two-finger pinches can be played with a
// mouse. Its touches are queued as fingers 0 and 1 with the phases a touch screen's would have.
// - Drag (the right button, or Ctrl with the left): finger 0 follows the pointer and finger 1 is its
//   mirror image through the press point. Both touch down once the pointer is kDragStart pixels from
//   the press point, so they start apart; they never come closer than 2 x kMinHalfSpread and lift
//   with the button. Away from the press point spreads them, back towards it squeezes them.
// - Wheel: a step away from the user spreads two fingers centred under the pointer (finger 0 above,
//   finger 1 below) by 2 x kWheelStep pixels, a step towards the user squeezes them as much. A spread
//   starts narrow, a squeeze wide; steps that follow within kWheelHoldFrames frames carry the same
//   pinch on, and the fingers lift that many frames after the last one.
// Positions are screen pixels from the bottom-left corner, kept on the screen.
class MousePinch {
public:
    static constexpr float kDragStart = 10.f;
    static constexpr float kMinHalfSpread = 10.f;
    static constexpr float kWheelStep = 25.f;
    static constexpr float kWheelNarrowHalf = 40.f;
    static constexpr float kWheelWideHalf = 300.f;
    static constexpr int kWheelHoldFrames = 15;

    // A drag (from its press on) or a wheel pinch holds the pointer.
    static bool busy();
    // A drag started with `button` is held (pressed, fingers down or not yet).
    static bool dragging(int button);
    static bool dragging();
    static bool wheeling();

    // The drag: `button` pressed at `p` on a screen of `screenSize` pixels, the pointer moved, released.
    static void Press(int button, Vector2 p, Vector2 screenSize);
    static void Move(Vector2 p);
    static void Release(Vector2 p);
    // Wheel steps (positive away from the user) with the pointer at `p`; ignored during a drag.
    static void Wheel(float steps, Vector2 p, Vector2 screenSize);
    // Once per frame, after the frame's events: a wheel pinch moves on or lifts.
    static void Step();
    // Lifts the fingers at once (another press takes the pointer).
    static void Lift();
    static void Reset();
};

}  // namespace sk
