#include "engine/app/SdlEventPump.h"

#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"

namespace sk {
namespace {

struct PumpState {
    std::vector<std::pair<SDL_FingerID, int>> fingers;  // SDL's finger -> ours
    bool minimised = false;
};

PumpState& S() {
    static PumpState s;
    return s;
}

int FingerFor(SDL_FingerID id, bool add) {
    auto& f = S().fingers;
    for (auto& [sdl, ours] : f)
        if (sdl == id) return ours;
    if (!add) return -1;
    int free = 0;
    while (std::any_of(f.begin(), f.end(), [free](const auto& p) { return p.second == free; })) ++free;
    f.emplace_back(id, free);
    return free;
}

void ReleaseFinger(SDL_FingerID id) {
    auto& f = S().fingers;
    f.erase(std::remove_if(f.begin(), f.end(), [id](const auto& p) { return p.first == id; }), f.end());
}

void SetPaused(bool paused) {
    if (S().minimised == paused) return;
    S().minimised = paused;
    Engine::NotifyPause(paused);
}

}  // namespace

KeyCode SdlEventPump::TranslateKey(std::int32_t key) {
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;  // a phone's back key
        case SDLK_MENU:
        case SDLK_APPLICATION: return KeyCode::Menu;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        default: return KeyCode::None;
    }
}

Vector2 SdlEventPump::ToScreen(float x, float y, const Geometry& g) {
    const float sx = static_cast<float>(g.drawableWidth) / static_cast<float>(std::max(g.windowWidth, 1));
    const float sy = static_cast<float>(g.drawableHeight) / static_cast<float>(std::max(g.windowHeight, 1));
    return {x * sx, (static_cast<float>(g.windowHeight) - y) * sy};
}

SdlEventPump::Geometry SdlEventPump::GeometryOf(SDL_Window* window) {
    Geometry g;
    if (!window) return g;
    SDL_GetWindowSize(window, &g.windowWidth, &g.windowHeight);
    SDL_GL_GetDrawableSize(window, &g.drawableWidth, &g.drawableHeight);
    g.windowWidth = std::max(g.windowWidth, 1);
    g.windowHeight = std::max(g.windowHeight, 1);
    g.drawableWidth = std::max(g.drawableWidth, 1);
    g.drawableHeight = std::max(g.drawableHeight, 1);
    return g;
}

void SdlEventPump::Reset() {
    S().fingers.clear();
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
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            const KeyCode key = TranslateKey(e.key.keysym.sym);
            if (key != KeyCode::None) Input::QueueKey(key, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the touch itself arrives as a finger
            const Vector2 at = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), g);
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (e.button.button == SDL_BUTTON_LEFT)
                Input::QueuePointer(0, down ? Input::PointerAction::Down : Input::PointerAction::Up, at);
            else if (e.button.button == SDL_BUTTON_RIGHT) Input::QueueMouseButton(1, down, at);
            else if (e.button.button == SDL_BUTTON_MIDDLE) Input::QueueMouseButton(2, down, at);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const Vector2 at = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), g);
            if (e.motion.state & SDL_BUTTON_LMASK) Input::QueuePointer(0, Input::PointerAction::Move, at);
            else Input::QueueMouseMove(at);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch positions are 0..1 over the window.
            const Vector2 at{e.tfinger.x * static_cast<float>(g.drawableWidth),
                             (1.f - e.tfinger.y) * static_cast<float>(g.drawableHeight)};
            const int finger = FingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (finger < 0) break;
            if (e.type == SDL_FINGERDOWN) Input::QueuePointer(finger, Input::PointerAction::Down, at);
            else if (e.type == SDL_FINGERMOTION) Input::QueuePointer(finger, Input::PointerAction::Move, at);
            else {
                Input::QueuePointer(finger, Input::PointerAction::Up, at);
                ReleaseFinger(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_MOUSEWHEEL:
        case SDL_TEXTINPUT:
            // Scrolling and typing are the input layer's own translation.
            SdlInput::HandleEvent(e);
            break;
        default: break;
    }
    return true;
}

bool SdlEventPump::Pump(SDL_Window* window) {
    const Geometry g = GeometryOf(window);
    bool go = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) go = Handle(e, g) && go;
    return go;
}

}  // namespace sk
