#pragma once
#include <cstdint>

#include "engine/input/SdlInput.h"

struct SDL_Window;
union SDL_Event;

namespace sk {

// The window's events, between frames: focus and minimising into the engine's notices, closing into
// Application::Quit, and every input event to SdlInput with the window's geometry (screen pixels from
// the bottom-left corner of the drawable).
class SdlEventPump {
public:
    using Geometry = SdlInput::Geometry;

    // Handles every waiting event of `window`; false once the game should stop.
    static bool Pump(SDL_Window* window);
    // One event; false when it asks the game to stop.
    static bool Handle(const SDL_Event& event, const Geometry& geometry);
    static Geometry GeometryOf(SDL_Window* window);

    // Forgets held fingers and the minimised state (a new window, tests).
    static void Reset();
};

}  // namespace sk
