/*
 * Collects platform events in queues and turns them into per-frame key, pointer, touch and text
 * state. The Queue functions only append under a mutex; BeginFrame swaps the queues out, clears
 * last frame's edges and applies the events in arrival order, and the getters then read the result
 * until the next BeginFrame. Finger 0 and mouse button 0 are one pointer: a left click is queued
 * as a finger event, and finger 0 events also update the button and the mouse position.
 */
#include "engine/input/Input.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace sk {
namespace {

// One queued event for all pointer kinds. Fingers use action and ignore pressed, mouse buttons do
// the reverse, and a scroll carries its delta in position.
struct PointerEvent {
    enum class Kind { Finger, MouseButton, MouseMove, Scroll } kind;
    int id;  // finger or button
    Input::PointerAction action;
    bool pressed;
    Vector2 position;
};

// A finger lives here from its Down until the frame after it ended, so its last touch can still be
// listed.
struct Finger {
    int id;
    Vector2 position;
    Vector2 lastPosition;
    bool ended = false;
    bool canceled = false;
    bool began = false;
};

struct PointerState {
    std::vector<Finger> fingers;  // in the order they touched
    std::vector<Touch> touches;   // this frame's
    std::array<bool, 3> held{}, down{}, up{};
    Vector2 mouse;
    Vector2 scroll;
};

// Guards the queues. The applied state is read without it, so the getters and BeginFrame need to
// run on the same thread.
std::mutex g_mutex;
std::vector<std::pair<KeyCode, bool>> g_queue;
std::vector<PointerEvent> g_pointerQueue;
PointerState g_pointer;
std::string g_textQueue;
std::string g_text;

void ApplyPointerEvents(std::vector<PointerEvent>& events) {
    auto& st = g_pointer;
    // Fingers that ended last frame are gone now; the others start the frame unmoved.
    st.fingers.erase(std::remove_if(st.fingers.begin(), st.fingers.end(), [](const Finger& f) { return f.ended; }),
                     st.fingers.end());
    for (auto& f : st.fingers) {
        // Taken once per frame, so the delta spans all moves in it: from (10, 10) by way of (15,
        // 10) to (18, 12) gives (8, 2).
        f.lastPosition = f.position;
        f.began = false;
    }
    st.down = {};
    st.up = {};
    st.scroll = {};
    for (auto& e : events) {
        if (e.kind == PointerEvent::Kind::Scroll) {
            st.scroll += e.position;
            continue;
        }
        if (e.kind == PointerEvent::Kind::MouseMove) {
            st.mouse = e.position;
            continue;
        }
        if (e.kind == PointerEvent::Kind::MouseButton) {
            // Indexes past the three tracked buttons are dropped whole, position included.
            if (e.id < 0 || e.id > 2) continue;
            std::size_t b = static_cast<std::size_t>(e.id);
            // Only a change of the held state makes an edge; a repeated press while held sets
            // nothing.
            if (e.pressed && !st.held[b]) st.down[b] = true;
            if (!e.pressed && st.held[b]) st.up[b] = true;
            st.held[b] = e.pressed;
            st.mouse = e.position;
            continue;
        }
        // Ended fingers are passed over, so an id that lifts and touches again inside one frame
        // gets a second entry, and both touches are listed.
        auto it = std::find_if(st.fingers.begin(), st.fingers.end(), [&](const Finger& f) { return f.id == e.id && !f.ended; });
        switch (e.action) {
            case Input::PointerAction::Down:
                if (it == st.fingers.end()) st.fingers.push_back({e.id, e.position, e.position, false, false, true});
                else it->position = e.position;
                break;
            case Input::PointerAction::Move:
                if (it != st.fingers.end()) it->position = e.position;
                break;
            case Input::PointerAction::Up:
            case Input::PointerAction::Cancel:
                if (it != st.fingers.end()) {
                    it->position = e.position;
                    it->ended = true;
                    it->canceled = e.action == Input::PointerAction::Cancel;
                }
                break;
        }
        // Runs whether or not a touch was found, so a finger 0 move with nothing pressed still
        // moves the mouse.
        if (e.id == 0) {
            st.mouse = e.position;
            if (e.action == Input::PointerAction::Down && !st.held[0]) {
                st.down[0] = true;
                st.held[0] = true;
            } else if ((e.action == Input::PointerAction::Up || e.action == Input::PointerAction::Cancel) && st.held[0]) {
                st.up[0] = true;
                st.held[0] = false;
            }
        }
    }
    st.touches.clear();
    for (auto& f : st.fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // A new finger has no earlier frame to compare with, so its delta is zero even if it moved
        // after touching.
        t.deltaPosition = f.began ? Vector2{} : f.position - f.lastPosition;
        t.deltaTime = Time::unscaledDeltaTime();
        // Ending outranks beginning: a finger that touches and lifts inside one frame is listed
        // once, as Ended, while button 0 shows both edges.
        t.phase = f.canceled ? TouchPhase::Canceled
                  : f.ended  ? TouchPhase::Ended
                  : f.began  ? TouchPhase::Began
                  : t.deltaPosition.sqrMagnitude() > 0.f ? TouchPhase::Moved
                                                         : TouchPhase::Stationary;
        st.touches.push_back(t);
    }
}

}  // namespace

Input::KeyState& Input::State(KeyCode key) {
    static std::array<KeyState, static_cast<std::size_t>(KeyCode::Count)> keys{};
    // The modulo keeps the index inside the array; KeyCode::Count lands on the slot of None, which
    // QueueKey never lets be pressed.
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
        // Swapping holds the lock just briefly, and events queued from here on wait for the next
        // frame.
        std::lock_guard lock(g_mutex);
        events.swap(g_queue);
    }
    std::vector<PointerEvent> pointer;
    {
        std::lock_guard lock(g_mutex);
        pointer.swap(g_pointerQueue);
        g_text.clear();
        // The swap hands over the typed text and leaves the just-cleared string as the new queue.
        g_text.swap(g_textQueue);
    }
    ApplyPointerEvents(pointer);
    // A press and release inside one frame still count as both.
    for (auto [key, pressed] : events) {
        KeyState& s = State(key);
        // Each event is compared with the state the one before it left, so a release and a new
        // press in one frame set both flags and leave the key held.
        if (pressed && !s.held) s.down = true;
        if (!pressed && s.held) s.up = true;
        s.held = pressed;
    }
}

int Input::touchCount() {
    int n = static_cast<int>(g_pointer.touches.size());
    return multiTouch_ ? n : std::min(n, 1);
}

Touch Input::GetTouch(int index) {
    // Bounded by touchCount, so with multi-touch off only the earliest finger still listed can be
    // read.
    if (index < 0 || index >= touchCount()) return {};
    return g_pointer.touches[static_cast<std::size_t>(index)];
}

bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && g_pointer.held[static_cast<std::size_t>(b)]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && g_pointer.down[static_cast<std::size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && g_pointer.up[static_cast<std::size_t>(b)]; }
Vector3 Input::mousePosition() { return {g_pointer.mouse.x, g_pointer.mouse.y, 0.f}; }
Vector2 Input::mouseScrollDelta() { return g_pointer.scroll; }
// The reference is to the shared buffer, whose content changes at the next BeginFrame or Reset;
// copy it to keep it.
const std::string& Input::inputString() { return g_text; }

void Input::QueueText(std::string_view utf8) {
    std::lock_guard lock(g_mutex);
    g_textQueue.append(utf8);
}

void Input::QueuePointer(int fingerId, PointerAction action, Vector2 p) {
    std::lock_guard lock(g_mutex);
    g_pointerQueue.push_back({PointerEvent::Kind::Finger, fingerId, action, false, p});
}

void Input::QueueMouseButton(int button, bool pressed, Vector2 p) {
    // The left button goes in as finger 0, which makes a click appear as a touch as well.
    if (button == 0) {
        QueuePointer(0, pressed ? PointerAction::Down : PointerAction::Up, p);
        return;
    }
    std::lock_guard lock(g_mutex);
    g_pointerQueue.push_back({PointerEvent::Kind::MouseButton, button, PointerAction::Move, pressed, p});
}

void Input::QueueMouseMove(Vector2 p) {
    std::lock_guard lock(g_mutex);
    g_pointerQueue.push_back({PointerEvent::Kind::MouseMove, 0, PointerAction::Move, false, p});
}

void Input::QueueMouseScroll(Vector2 delta) {
    std::lock_guard lock(g_mutex);
    g_pointerQueue.push_back({PointerEvent::Kind::Scroll, 0, PointerAction::Move, false, delta});
}

void Input::Reset() {
    // Drops held keys and buttons without an up edge, along with everything still queued.
    std::lock_guard lock(g_mutex);
    g_queue.clear();
    g_pointerQueue.clear();
    g_pointer = {};
    g_textQueue.clear();
    g_text.clear();
    for (std::size_t i = 0; i < static_cast<std::size_t>(KeyCode::Count); ++i) State(static_cast<KeyCode>(i)) = {};
}

}  // namespace sk
