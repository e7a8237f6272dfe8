#include "engine/input/InputPlayback.h"

#include <utility>

#include "engine/core/Log.h"

namespace sk {

void InputPlayback::Start(InputScript script) {
    script_ = std::move(script);
    frame_ = 0;
    error_.clear();
}

void InputPlayback::Stop() {
    script_.reset();
    frame_ = 0;
    error_.clear();
}

void InputPlayback::Step() {
    if (!script_) return;
    if (frame_ <= script_->lastFrame() && !script_->QueueFrame(frame_, error_)) {
        // The rest of the script was written for a screen that is not there: play none of it.
        error_ = "input script: " + error_;
        Log::Error(error_);
        script_.reset();
        return;
    }
    ++frame_;
}

}  // namespace sk
