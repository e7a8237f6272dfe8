#include "engine/input/InputPlayback.h"

#include <utility>

namespace sk {

void InputPlayback::Start(InputScript script) {
    script_ = std::move(script);
    frame_ = 0;
}

void InputPlayback::Stop() {
    script_.reset();
    frame_ = 0;
}

void InputPlayback::Step() {
    if (!script_) return;
    if (frame_ <= script_->lastFrame()) script_->QueueFrame(frame_);
    ++frame_;
}

}  // namespace sk
