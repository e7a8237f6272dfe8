#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/native/NativeValue.h"

namespace sk {

// Stand-in for the social network's app-events SDK: initialised on request, app activations counted,
// app events recorded once initialised. Main thread only.
class SocialEventsSdk {
public:
    struct AppEvent {
        std::string name;
        std::optional<float> valueToSum;
        std::map<std::string, NativeValue> parameters;
    };

    bool IsInitialized() const { return initialized_; }
    // The desktop initialises at once and then calls `onInitComplete`.
    void Init(std::function<void()> onInitComplete = {});

    // Counted only once initialised.
    void ActivateApp();
    int activations() const { return activations_; }

    // Recorded only once initialised; false when dropped.
    bool LogAppEvent(std::string name, std::optional<float> valueToSum = std::nullopt,
                     std::map<std::string, NativeValue> parameters = {});
    const std::vector<AppEvent>& loggedEvents() const { return events_; }

    void Reset();

private:
    bool initialized_ = false;
    int activations_ = 0;
    std::vector<AppEvent> events_;
};

}  // namespace sk
