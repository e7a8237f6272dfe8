#pragma once
#include <cstdint>

#include "engine/input/Input.h"

union SDL_Event;

namespace sk {

// Turns the window's SDL events into queued input: the left mouse button and the mouse as finger 0,
// the other buttons and the wheel as mouse input, real touches as fingers (the first free id from 0),
// keys (the Android back key as Escape), typed text. Positions become screen pixels from the bottom-left corner.
// The mouse also plays two-finger pinches (MousePinch): a right drag or Ctrl + left drag, and the wheel.
class SdlInput {
public:
    // Window points and drawable pixels differ on high-density screens.
    struct Geometry {
        int windowWidth = 1, windowHeight = 1;
        int drawableWidth = 1, drawableHeight = 1;
    };

    // True when the event was input (and has been queued). Without a geometry, positions are scaled
    // from the event's window to the screen size (window points are screen pixels without a window).
    static bool HandleEvent(const SDL_Event& event, const Geometry* geometry = nullptr);
    // Once per frame, after the frame's events (a wheel pinch moves on over frames of its own).
    static void Step();
    // KeyCode::None for keys the game does not read.
    static KeyCode TranslateKey(std::int32_t sdlKey);
    // Forgets the fingers that are down (a lost window, tests).
    static void Reset();
};

}  // namespace sk
