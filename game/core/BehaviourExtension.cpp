/*
 * Animates a value with one coroutine, TweenSequence, which the Tween overloads reach by filling
 * in a linear curve or an empty completion callback and starting it on the given behaviour.
 */
#include "game/core/BehaviourExtension.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace {

sk::Sequence TweenSequence(float s, float e, float d, BehaviourExtension::Action a, BehaviourExtension::OnComplete done,
                           Easing::Type type) {
    // Without an action the sequence ends at once, and the completion callback is not called
    // either.
    if (!a) co_return;
    // An easing type without a curve fails here, at the first step.
    const Easing::Function ease = type == Easing::Type::Linear ? nullptr : Easing::interpolation().at(type);
    if (d > 0.f) {
        float t = 0.f;
        do {
            float k = t / d;
            if (ease) k = ease(k);
            k = std::clamp(k, 0.f, 1.f);
            a(s + (e - s) * k);
            // The time is added after the value is handed over, so the first value is for t = 0.
            // With d = 0.5 and frames of 0.25 s the action gets the fractions 0 and 0.5, then the
            // end value after the loop.
            t += sk::Time::deltaTime();
            co_await sk::NextFrame();
        } while (t < d);
    }
    a(e);
    if (done) done();
}

}  // namespace

sk::SequenceId BehaviourExtension::Tween(sk::Behaviour* self, float start, float end, float duration, Action action) {
    return Tween(self, start, end, duration, std::move(action), OnComplete(), Easing::Type::Linear);
}

sk::SequenceId BehaviourExtension::Tween(sk::Behaviour* self, float start, float end, float duration, Action action,
                                         Easing::Type easingType) {
    return Tween(self, start, end, duration, std::move(action), OnComplete(), easingType);
}

sk::SequenceId BehaviourExtension::Tween(sk::Behaviour* self, float start, float end, float duration, Action action,
                                         OnComplete onCompleteDelegate) {
    return Tween(self, start, end, duration, std::move(action), std::move(onCompleteDelegate), Easing::Type::Linear);
}

sk::SequenceId BehaviourExtension::Tween(sk::Behaviour* self, float start, float end, float duration, Action action,
                                         OnComplete onCompleteDelegate, Easing::Type easingType) {
    return self->StartSequence(
        TweenSequence(start, end, duration, std::move(action), std::move(onCompleteDelegate), easingType));
}
