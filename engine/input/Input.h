#pragma once
#include <array>
#include <cstdint>

namespace sk {

enum class KeyCode : std::uint8_t {
    None, Escape, Menu, Return, Space, Backspace, Tab,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// Keys as the game reads them in a frame: held, pressed this frame, released this frame.
// Platform events are queued between frames and applied when the frame begins.
class Input {
public:
    static bool GetKey(KeyCode key) { return State(key).held; }
    static bool GetKeyDown(KeyCode key) { return State(key).down; }
    static bool GetKeyUp(KeyCode key) { return State(key).up; }

    // From the window or an input script, at any time between frames.
    static void QueueKey(KeyCode key, bool pressed);
    // Frame loop: this frame's presses and releases take effect.
    static void BeginFrame();
    static void Reset();

private:
    struct KeyState {
        bool held = false, down = false, up = false;
    };
    static KeyState& State(KeyCode key);
};

}  // namespace sk
