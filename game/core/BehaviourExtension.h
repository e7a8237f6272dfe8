#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "game/core/Easing.h"

// A value animated from start to end over a duration, handed to an action once a frame, on the
// behaviour it is started on: it stops with that behaviour's object (deactivated or destroyed), or
// through the id it returns, and then neither ends nor completes. Time is the game's scaled time.
class BehaviourExtension {
public:
    using Action = std::function<void(float value)>;
    using OnComplete = std::function<void()>;

    // The action gets the start value at once, one value a frame, then exactly the end value; the eased
    // fraction is held to 0..1, so an overshooting curve never passes the ends. A duration of 0 or less
    // hands over the end value at once.
    static sk::SequenceId Tween(sk::Behaviour* self, float start, float end, float duration, Action action);
    static sk::SequenceId Tween(sk::Behaviour* self, float start, float end, float duration, Action action,
                                Easing::Type easingType);
    static sk::SequenceId Tween(sk::Behaviour* self, float start, float end, float duration, Action action,
                                OnComplete onCompleteDelegate);
    static sk::SequenceId Tween(sk::Behaviour* self, float start, float end, float duration, Action action,
                                OnComplete onCompleteDelegate, Easing::Type easingType);

private:
    BehaviourExtension() = delete;
};
