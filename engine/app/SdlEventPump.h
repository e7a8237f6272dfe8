#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

struct SDL_Window;
union SDL_Event;

namespace sk {

// The window's events, between frames: keys, mouse and touches into Input's queues (screen pixels
// from the bottom-left corner of the drawable), focus and minimising into the engine's notices,
// closing into Application::Quit. The mouse is finger 0; touches take the lowest free finger ids.
class SdlEventPump {
public:
    // Window points and drawable pixels differ on high-density screens.
    struct Geometry {
        int windowWidth = 1, windowHeight = 1;
        int drawableWidth = 1, drawableHeight = 1;
    };

    // Handles every waiting event of `window`; false once the game should stop.
    static bool Pump(SDL_Window* window);
    // One event; false when it asks the game to stop.
    static bool Handle(const SDL_Event& event, const Geometry& geometry);
    static Geometry GeometryOf(SDL_Window* window);

    // KeyCode::None for keys the game does not read.
    static KeyCode TranslateKey(std::int32_t sdlKey);
    static Vector2 ToScreen(float windowX, float windowY, const Geometry& geometry);
    // Forgets held fingers and the minimised state (a new window, tests).
    static void Reset();
};

}  // namespace sk
