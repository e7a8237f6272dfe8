/*
 * Holds activations and events in memory only, behind one flag that Init sets and Reset clears.
 */
#include "engine/native/SocialEventsSdk.h"

namespace sk {

void SocialEventsSdk::Init(std::function<void()> onInitComplete) {
    // Set before the callback runs, so events logged from inside it are already accepted.
    initialized_ = true;
    if (onInitComplete) onInitComplete();
}

void SocialEventsSdk::ActivateApp() {
    if (initialized_) ++activations_;
}

bool SocialEventsSdk::LogAppEvent(std::string name, std::optional<float> valueToSum,
                                  std::map<std::string, NativeValue> parameters) {
    // A nameless event is refused as well.
    if (!initialized_ || name.empty()) return false;
    events_.push_back(AppEvent{std::move(name), valueToSum, std::move(parameters)});
    return true;
}

void SocialEventsSdk::Reset() {
    initialized_ = false;
    activations_ = 0;
    events_.clear();
}

}  // namespace sk
