#include "engine/input/Input.h"

#include <mutex>
#include <utility>
#include <vector>

namespace sk {
namespace {
std::mutex g_mutex;
std::vector<std::pair<KeyCode, bool>> g_queue;
}  // namespace

Input::KeyState& Input::State(KeyCode key) {
    static std::array<KeyState, static_cast<std::size_t>(KeyCode::Count)> keys{};
    return keys[static_cast<std::size_t>(key) % keys.size()];
}

void Input::QueueKey(KeyCode key, bool pressed) {
    if (key == KeyCode::None || key >= KeyCode::Count) return;
    std::lock_guard lock(g_mutex);
    g_queue.emplace_back(key, pressed);
}

void Input::BeginFrame() {
    for (std::size_t i = 0; i < static_cast<std::size_t>(KeyCode::Count); ++i) {
        KeyState& k = State(static_cast<KeyCode>(i));
        k.down = k.up = false;
    }
    std::vector<std::pair<KeyCode, bool>> events;
    {
        std::lock_guard lock(g_mutex);
        events.swap(g_queue);
    }
    // A press and release inside one frame still count as both.
    for (auto [key, pressed] : events) {
        KeyState& s = State(key);
        if (pressed && !s.held) s.down = true;
        if (!pressed && s.held) s.up = true;
        s.held = pressed;
    }
}

void Input::Reset() {
    std::lock_guard lock(g_mutex);
    g_queue.clear();
    for (std::size_t i = 0; i < static_cast<std::size_t>(KeyCode::Count); ++i) State(static_cast<KeyCode>(i)) = {};
}

}  // namespace sk
