#pragma once
#include <optional>
#include <string>

#include "engine/input/InputScript.h"

namespace sk {

// Plays one input script into Input, a frame at a time. The frame loop's input step calls Step
// before Input::BeginFrame, so a script's frame N is seen by the game in the N-th frame after Start.
class InputPlayback {
public:
    static void Start(InputScript script);
    static void Stop();
    static bool playing() { return script_.has_value(); }
    // Frames played so far; past the script's last frame it has finished (and stays loaded).
    static int frame() { return frame_; }
    static bool finished() { return !script_ || frame_ > script_->lastFrame(); }
    static void Step();
    // Why the script stopped early (an event aimed at an object not on screen); empty while it plays
    // as written. Cleared by Start and Stop.
    static const std::string& error() { return error_; }

private:
    static inline std::optional<InputScript> script_;
    static inline int frame_ = 0;
    static inline std::string error_;
};

}  // namespace sk
