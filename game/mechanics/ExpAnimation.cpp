/*
 * Shows a text, flies it between two local points with the coin's flight, then reports the end and
 * destroys the object. Play stores the callback before starting the sequence, since Fly reads it
 * from the member after the flight.
 */
#include "game/mechanics/ExpAnimation.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/mechanics/CoinAnimation.h"

void ExpAnimation::Play(const std::string& txt, sk::Vector3 startLocal, sk::Vector3 endLocal, std::function<void()> onEnd) {
    if (Label_txt) Label_txt->text = txt;
    OnEnd = std::move(onEnd);
    sk::Vector3 from{startLocal.x, startLocal.y, 0.f};
    transform()->setLocalPosition(from);
    StartSequence(Fly(from, {endLocal.x, endLocal.y, 0.f}));
}

sk::Sequence ExpAnimation::Fly(sk::Vector3 from, sk::Vector3 to) {
    co_await CoinAnimation::Flight(transform(), from, to, Duration);
    // Runs a copy, so the callback may replace OnEnd while it executes. It comes before Destroy,
    // while this object still exists.
    if (auto end = OnEnd) end();
    sk::Object::Destroy(sceneObject());
}

SK_REGISTER(ExpAnimation) {
    sk::RegisterComponent<ExpAnimation, sk::Behaviour>("ExpAnimation")
        .Field("Label_txt", &ExpAnimation::Label_txt)
        .Field("Duration", &ExpAnimation::Duration);
}
