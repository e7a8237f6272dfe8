#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace sk {

// A timeline of pointer and key events by frame, for tests and playthroughs (`--input FILE`):
//   {"events": [{"frame": 12, "type": "down", "x": 360, "y": 640, "finger": 0}, ...]}
// Positions are in the 720x1280 reference space, from the bottom-left corner, and are scaled to the
// screen when played. Frames count from 0, the first frame after the script starts. Types:
//   down, move, up, cancel   x, y, finger (0)
//   tap                      x, y, finger (0), frames held (1): down, then up `frames` later
//                            or object (a name or the end of a path, found when the tap plays),
//                            index (which of several it names, in hierarchy order), finger, frames
//   drag                     from [x, y], to [x, y], finger (0), steps (10): down, `steps` moves one
//                            frame apart, up one frame after the last move
//   key                      key ("Escape", "Return", "F1", ...), pressed (true)
//   press                    key, frames (1): pressed, then released `frames` later
//   scroll                   dx, dy (wheel steps), x, y (optional: where the mouse is)
//   text                     text (UTF-8 typed into the focused input field)
class InputScript {
public:
    struct Event {
        enum class Kind { Pointer, Key, Scroll, Text };
        int frame = 0;
        Kind kind = Kind::Pointer;
        Input::PointerAction action = Input::PointerAction::Down;
        int finger = 0;
        Vector2 position;  // reference space
        bool hasPosition = false;
        KeyCode key = KeyCode::None;
        bool pressed = true;
        Vector2 scroll;
        std::string text;
        // A pointer event aimed at an object found when it plays (`position` unused); the up of a tap
        // goes where its down went. `source` is the event's place in the script, for errors.
        std::string object;
        std::optional<int> objectIndex;
        int source = 0;
    };

    // A script is written by hand or recorded; these bound what a damaged or hostile one can cost.
    static constexpr std::size_t kMaxFileBytes = 4u << 20;  // 4 MB
    static constexpr std::size_t kMaxEvents = 100000;       // after taps, drags and presses are expanded

    // Nullopt with `error` saying which event is wrong and how.
    static std::optional<InputScript> Parse(const Json& script, std::string& error);
    // Reads only regular files (never waits on a pipe or reads a device without end).
    static std::optional<InputScript> Load(const std::filesystem::path& file, std::string& error);
    // As Load, but `error` does not start with the file's name (callers that name it their own way).
    static std::optional<InputScript> Read(const std::filesystem::path& file, std::string& error);

    // In frame order; events of one frame keep the order they were written in.
    const std::vector<Event>& events() const { return events_; }
    int lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }

    // Queues the events of `frame` into Input, scaled to the current screen size. False with `error`
    // when an event's object is not on screen; the events before it are queued.
    bool QueueFrame(int frame, std::string& error) const;
    static Vector2 ToScreen(Vector2 reference);

private:
    std::vector<Event> events_;
    // Where each finger's last down by object went.
    mutable std::map<int, Vector2> objectDowns_;
};

}  // namespace sk
