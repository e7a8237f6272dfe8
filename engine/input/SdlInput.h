#pragma once

union SDL_Event;

namespace sk {

// Turns the window's SDL events into queued input: the left mouse button and the mouse as finger 0,
// the other buttons and the wheel as mouse input, real touches as fingers (the first free id from 0),
// keys (the Android back key as Escape), typed text. Positions become screen pixels from the bottom-left corner.
class SdlInput {
public:
    // True when the event was input (and has been queued).
    static bool HandleEvent(const SDL_Event& event);
    // Forgets the fingers that are down (a lost window, tests).
    static void Reset();
};

}  // namespace sk
