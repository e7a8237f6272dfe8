#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"

// A little coin flying in its parent's local space from near where coins were earned to the coin bar;
// it destroys itself on arrival.
class CoinAnimation : public sk::Behaviour {
public:
    float Duration = 0.5f;
    float CircleRange = 100.f;
    std::function<void()> OnEnd;

    void Play(sk::Vector3 startLocal, sk::Vector3 endLocal, std::function<void()> onEnd);

    // Moves `target` from `from` to `to` a fixed step of counted time per frame, for `duration`
    // seconds: the flight of the coin and of the flying label.
    // Whole fixed steps in `seconds` (a sliver of a step, left by float rounding, does not count).
    static int StepsFor(float seconds, float step);
    static sk::Sequence Flight(sk::Handle<sk::Transform> target, sk::Vector3 from, sk::Vector3 to, float duration);

private:
    sk::Sequence Fly(sk::Vector3 from, sk::Vector3 to);
};
