/*
 * Drains SDL's event queue and turns it into engine notices, input and a yes or no on going on.
 * Pump measures the window once, hands each waiting event to Handle with that geometry and then
 * steps the input. The minimised flag is shared by all calls, whichever window they concern.
 */
#include "engine/app/SdlEventPump.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"

namespace sk {
namespace {

struct PumpState {
    bool minimised = false;
};

PumpState& S() {
    static PumpState s;
    return s;
}

void SetPaused(bool paused) {
    // Several window events can report one change, such as hidden and minimised together. Only a
    // real change passes, so the engine gets a single notice for it.
    if (S().minimised == paused) return;
    S().minimised = paused;
    Engine::NotifyPause(paused);
}

}  // namespace

SdlEventPump::Geometry SdlEventPump::GeometryOf(SDL_Window* window) {
    Geometry g;
    if (!window) return g;
    SDL_GetWindowSize(window, &g.windowWidth, &g.windowHeight);
    SDL_GL_GetDrawableSize(window, &g.drawableWidth, &g.drawableHeight);
    // A size of 0 never leaves here; a null window returns the default geometry above.
    g.windowWidth = std::max(g.windowWidth, 1);
    g.windowHeight = std::max(g.windowHeight, 1);
    g.drawableWidth = std::max(g.drawableWidth, 1);
    g.drawableHeight = std::max(g.drawableHeight, 1);
    return g;
}

void SdlEventPump::Reset() {
    SdlInput::Reset();
    // Cleared directly, so the engine gets no resume notice.
    S().minimised = false;
}

bool SdlEventPump::Handle(const SDL_Event& e, const Geometry& g) {
    switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: return false;
                case SDL_WINDOWEVENT_FOCUS_GAINED: Engine::NotifyFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: Engine::NotifyFocus(false); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: SetPaused(true); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED: SetPaused(false); break;
                default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); break;
        case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
        case SDL_APP_TERMINATING: return false;
        default:
            SdlInput::HandleEvent(e, &g);
            break;
    }
    return true;
}

bool SdlEventPump::Pump(SDL_Window* window) {
    const Geometry g = GeometryOf(window);
    bool go = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) go = Handle(e, g) && go;
    // Runs after the queue is empty, even when an event asked to stop.
    SdlInput::Step();
    return go;
}

}  // namespace sk
