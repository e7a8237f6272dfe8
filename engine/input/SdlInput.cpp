/*
 * Translates SDL mouse, wheel, touch, key and text events into Input's queue, with positions
 * mapped to pixels whose y runs upwards. HandleEvent decides who owns the pointer from three
 * pieces of shared state: g_mouseDown for the left button, the Fingers map from SDL touches to
 * finger numbers, and MousePinch's mode. A mouse pinch starts only while no touch is down and the
 * left button is not held as a finger. Events must come in the order they happened, because a
 * motion or an up is judged by what the earlier down recorded. Step lets a wheel pinch advance and
 * end.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/MousePinch.h"

namespace sk {
namespace {

// Holds the touches now down; an entry lives from a finger's down to its up, or until Reset.
std::map<SDL_FingerID, int>& Fingers() {
    static std::map<SDL_FingerID, int> fingers;
    return fingers;
}
// True while the left button acts as finger 0. A left button that drives a pinch does not set it.
bool g_mouseDown = false;

// Window points to drawable pixels, y up. Without a window the two are taken to be the same.
Vector2 FromWindow(Uint32 windowId, int x, int y, const SdlInput::Geometry* g) {
    if (g) {
        const float gx = static_cast<float>(g->drawableWidth) / static_cast<float>(std::max(g->windowWidth, 1));
        const float gy = static_cast<float>(g->drawableHeight) / static_cast<float>(std::max(g->windowHeight, 1));
        // With a 400x300 window and an 800x600 drawable, the window point (100, 100) becomes (200,
        // 400): y is flipped in window points first, then scaled by 2.
        return {static_cast<float>(x) * gx, (static_cast<float>(g->windowHeight) - static_cast<float>(y)) * gy};
    }
    float sx = 1.f, sy = 1.f;
    if (SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        if (ww > 0 && wh > 0) {
            sx = static_cast<float>(Screen::width()) / static_cast<float>(ww);
            sy = static_cast<float>(Screen::height()) / static_cast<float>(wh);
        }
    }
    return {static_cast<float>(x) * sx, static_cast<float>(Screen::height()) - static_cast<float>(y) * sy};
}

// Touch positions are 0..1 over the window.
Vector2 FromTouch(float x, float y, const SdlInput::Geometry* g) {
    const float w = static_cast<float>(g ? g->drawableWidth : Screen::width());
    const float h = static_cast<float>(g ? g->drawableHeight : Screen::height());
    return {x * w, (1.f - y) * h};
}

Vector2 ScreenSize(const SdlInput::Geometry* g) {
    if (g) return {static_cast<float>(g->drawableWidth), static_cast<float>(g->drawableHeight)};
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// Fingers 0 and 1 stay with the mouse's pinch while it holds the pointer.
int FreeFingerId() {
    // Takes the lowest number not in use, starting past those the mouse holds: 2 during a pinch, 1
    // while the left button is down, else 0. With the button down and a touch already numbered 1,
    // the next touch gets 2.
    for (int id = MousePinch::busy() ? 2 : g_mouseDown ? 1 : 0;; ++id) {
        bool used = false;
        for (auto& [sdl, ours] : Fingers()) used = used || ours == id;
        if (!used) return id;
    }
}

}  // namespace

KeyCode SdlInput::TranslateKey(std::int32_t k) {
    // Relies on both SDL's digit keys and the KeyCode values running in unbroken order: SDLK_5 is
    // 5 past SDLK_0 and so gives Alpha5. The function keys below work the same way.
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;  // a phone's back key
        case SDLK_MENU:
        case SDLK_APPLICATION: return KeyCode::Menu;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_p: return KeyCode::P;
        case SDLK_q: return KeyCode::Q;
        default: return KeyCode::None;
    }
}

namespace {

int MouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

bool SdlInput::HandleEvent(const SDL_Event& e, const Geometry* g) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can also report a touch as mouse events; letting those through would play the
            // touch twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // the touch itself is handled
            int b = MouseButton(e.button.button);
            if (b < 0) return true;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            Vector2 p = FromWindow(e.button.windowID, e.button.x, e.button.y, g);
            // Any press ends a wheel pinch first.
            if (down && MousePinch::wheeling()) MousePinch::Lift();
            // A pinch with the mouse starts only where no finger is down yet.
            const bool pointerFree = !g_mouseDown && !MousePinch::busy() && Fingers().empty();
            if (b == 0) {
                // Tested without looking at Ctrl, so the drag still ends properly when Ctrl is let
                // go before the button.
                if (!down && MousePinch::dragging(0)) {
                    MousePinch::Release(p);
                    return true;
                }
                // Returning before g_mouseDown is set keeps this press from also being queued as a
                // left button.
                if (down && pointerFree && (SDL_GetModState() & KMOD_CTRL)) {
                    MousePinch::Press(0, p, ScreenSize(g));
                    return true;
                }
                if (down && MousePinch::busy()) return true;  // the pinch has finger 0
                // Drops a release with no matching press, such as that of a left press swallowed
                // by the line above, and a second press without a release between.
                if (down == g_mouseDown) return true;
                g_mouseDown = down;
            } else if (b == 1) {
                if (down && pointerFree) MousePinch::Press(1, p, ScreenSize(g));
                else if (!down && MousePinch::dragging(1)) MousePinch::Release(p);
            }
            // The right button is queued even when it also drives a pinch, unlike the left, which
            // returns earlier in that case.
            Input::QueueMouseButton(b, down, p);
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            Vector2 p = FromWindow(e.motion.windowID, e.motion.x, e.motion.y, g);
            // This covers a drag that is pressed but has not yet moved far enough, so the
            // pointer's small first movements are not queued as plain mouse moves.
            if (MousePinch::dragging()) MousePinch::Move(p);
            else if (MousePinch::wheeling()) return true;  // its fingers stay where they touched
            else if (g_mouseDown) Input::QueuePointer(0, Input::PointerAction::Move, p);
            else Input::QueueMouseMove(p);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            float dx = static_cast<float>(e.wheel.x), dy = static_cast<float>(e.wheel.y);
            // SDL marks wheels whose direction the system inverts; negating both axes restores the
            // usual sign, so a positive dy is away from the user.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dx = -dx, dy = -dy;
            Input::QueueMouseScroll({dx, dy});
            // The scroll itself is queued in any case; the pinch comes on top of it, and only when
            // neither the left button nor a touch is using the fingers.
            if (!g_mouseDown && Fingers().empty())
                MousePinch::Wheel(dy, FromWindow(e.wheel.windowID, e.wheel.mouseX, e.wheel.mouseY, g), ScreenSize(g));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The reverse of the check on mouse events: SDL can also report the mouse as a touch,
            // and the mouse cases already handle it.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;  // made from the mouse
            auto& fingers = Fingers();
            Vector2 p = FromTouch(e.tfinger.x, e.tfinger.y, g);
            auto it = fingers.find(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                // A repeated down of a known touch keeps the number it has. A new one gets its
                // number here and holds it until its up, even if lower numbers become free
                // meanwhile.
                if (it == fingers.end()) it = fingers.emplace(e.tfinger.fingerId, FreeFingerId()).first;
                Input::QueuePointer(it->second, Input::PointerAction::Down, p);
            } else if (it != fingers.end()) {
                // Reached only for a touch whose down was recorded; a motion or up of an unknown
                // one, for instance after Reset, is swallowed.
                bool up = e.type == SDL_FINGERUP;
                Input::QueuePointer(it->second, up ? Input::PointerAction::Up : Input::PointerAction::Move, p);
                // Erased after the Up is queued, because the number is read from this entry; from
                // here on a new touch can take it.
                if (up) fingers.erase(it);
            }
            return true;
        }
        case SDL_TEXTINPUT:
            Input::QueueText(e.text.text);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A key held down thus gives one press, not a stream of them.
            if (e.key.repeat) return true;
            const KeyCode k = TranslateKey(e.key.keysym.sym);
            if (k != KeyCode::None) Input::QueueKey(k, e.type == SDL_KEYDOWN);
            return true;
        }
        default:
            // Tells the caller that the event is no input. Input events return true even when they
            // are ignored, such as a key without a KeyCode.
            return false;
    }
}

void SdlInput::Step() { MousePinch::Step(); }

// Forgets what is held without queueing an Up for it, so a finger still on the screen is ignored
// until it touches down again.
void SdlInput::Reset() {
    MousePinch::Reset();
    Fingers().clear();
    g_mouseDown = false;
}

}  // namespace sk
