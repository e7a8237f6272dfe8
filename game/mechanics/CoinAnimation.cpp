/*
 * Play scatters the start point, puts the coin there and starts Fly, which waits for Flight to
 * move it, then reports the arrival, destroys the object and plays the sound.
 */
#include "game/mechanics/CoinAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/sound/Common.h"

void CoinAnimation::Play(sk::Vector3 startLocal, sk::Vector3 endLocal, std::function<void()> onEnd) {
    // Coins started together share a seed, so they scatter alike.
    sk::Random::InitState(static_cast<std::uint32_t>(std::floor(sk::Time::realtimeSinceStartup() * 100.0)));
    OnEnd = std::move(onEnd);
    sk::Vector2 scatter = sk::Random::insideUnitCircle() * CircleRange;
    sk::Vector3 from{startLocal.x + scatter.x, startLocal.y + scatter.y, 0.f};
    transform()->setLocalPosition(from);
    StartSequence(Fly(from, {endLocal.x, endLocal.y, 0.f}));
}

sk::Sequence CoinAnimation::Flight(sk::Handle<sk::Transform> target, sk::Vector3 from, sk::Vector3 to, float duration) {
    // Counted in fixed steps, so a flight takes as many frames whatever the frame rate.
    const int steps = std::max(1, StepsFor(duration, sk::Time::fixedDeltaTime()));
    for (int i = 0; i < steps && target; ++i) {
        // The fraction stops one step short of 1: with 25 steps the last position set is 24/25 of
        // the way.
        target->setLocalPosition(sk::Vector3::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        co_await sk::NextFrame();
    }
}

// A 0.5 s flight at a step of 0.02 divides to a hair over 25 in floats; taking off 1e-3 keeps the
// ceiling at 25 instead of 26. The negated tests also send NaN to 0.
int CoinAnimation::StepsFor(float seconds, float step) {
    if (!(step > 0.f) || !(seconds > 0.f)) return 0;
    return static_cast<int>(std::ceil(static_cast<double>(seconds) / static_cast<double>(step) - 1e-3));
}

sk::Sequence CoinAnimation::Fly(sk::Vector3 from, sk::Vector3 to) {
    co_await Flight(transform(), from, to, Duration);
    // Called through a copy, so the running function survives a callback that replaces OnEnd.
    if (auto end = OnEnd) end();
    sk::Object::Destroy(sceneObject());
    Common::PlaySoundEffect("Common:goldfly");
}

SK_REGISTER(CoinAnimation) {
    sk::RegisterComponent<CoinAnimation, sk::Behaviour>("CoinAnimation")
        .Field("Duration", &CoinAnimation::Duration)
        .Field("CircleRange", &CoinAnimation::CircleRange);
}
