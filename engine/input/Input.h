#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace sk {

enum class KeyCode : std::uint8_t {
    None, Escape, Menu, Return, Space, Backspace, Tab,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    UpArrow, DownArrow, LeftArrow, RightArrow, P, Q,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels from the bottom-left corner
    Vector2 deltaPosition;  // since the last frame
    float deltaTime = 0.f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

// Keys as the game reads them in a frame: held, pressed this frame, released this frame.
// Platform events are queued between frames and applied when the frame begins.
class Input {
public:
    static bool GetKey(KeyCode key) { return State(key).held; }
    static bool GetKeyDown(KeyCode key) { return State(key).down; }
    static bool GetKeyUp(KeyCode key) { return State(key).up; }

    // Touches of this frame; an ended touch is listed in its last frame. The mouse is finger 0.
    static int touchCount();
    static Touch GetTouch(int index);
    static bool multiTouchEnabled() { return multiTouch_; }
    static void setMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
    static bool touchSupported() { return true; }
    // Button 0 is the primary pointer (finger 0 or the left mouse button).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    // Wheel movement this frame (y positive away from the user).
    static Vector2 mouseScrollDelta();
    // Text typed this frame (UTF-8), for input fields.
    static const std::string& inputString();

    // From the window or an input script, at any time between frames.
    static void QueueKey(KeyCode key, bool pressed);
    enum class PointerAction { Down, Move, Up, Cancel };
    // Finger 0 also drives mouse button 0 and the mouse position.
    static void QueuePointer(int fingerId, PointerAction action, Vector2 screenPosition);
    // Mouse buttons other than the primary one (1 right, 2 middle) and a bare mouse move.
    static void QueueMouseButton(int button, bool pressed, Vector2 screenPosition);
    static void QueueMouseMove(Vector2 screenPosition);
    static void QueueMouseScroll(Vector2 delta);
    static void QueueText(std::string_view utf8);
    // Frame loop: this frame's presses and releases take effect.
    static void BeginFrame();
    static void Reset();

private:
    struct KeyState {
        bool held = false, down = false, up = false;
    };
    static KeyState& State(KeyCode key);
    static inline bool multiTouch_ = true;
};

}  // namespace sk
