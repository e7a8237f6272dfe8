/*
 * Blends the agent's position, rotation or scale from a start value to an end value over time.
 * OnExecute fixes both ends, then OnUpdate evaluates the curve, writes the blend and fires due
 * triggers. startValue_ and goBack_ outlive a run, which is how PingPong finds its way back. The
 * codecs near the end translate the modes between authored data and enum values.
 */
#include "game/levels/SpinMotion.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/FieldCodec.h"
#include "engine/dialogue/Blackboard.h"
#include "engine/dialogue/DialogueTypes.h"

namespace {

// Ends a run at once when start and end are this close: nothing would be seen to move.
constexpr float kNoMotion = 0.1f;

// Takes an exact, case-sensitive name or an integer index, so "Scale" and 2 give the same mode.
// Anything else leaves `out` as it was and reports the accepted names.
template <typename E, std::size_t N>
void ReadByName(E& out, const sk::Json& j, sk::ReadContext& ctx, const std::array<std::string_view, N>& names) {
    if (j.is_string()) {
        for (std::size_t i = 0; i < N; ++i)
            if (j.get<std::string>() == names[i]) {
                out = static_cast<E>(i);
                return;
            }
    } else if (j.is_number_integer() && j.get<long long>() >= 0 && j.get<long long>() < static_cast<long long>(N)) {
        out = static_cast<E>(j.get<long long>());
        return;
    }
    std::string expected;
    // Three names come out as "Position", "Rotation" or "Scale", each in quotes; two are joined by
    // "or" alone.
    for (std::size_t i = 0; i < N; ++i) expected += (i ? (i + 1 == N ? " or \"" : ", \"") : "\"") + std::string(names[i]) + "\"";
    ctx.Error("expected " + expected);
}

// The order must follow the enumerators' values: reading casts the index to the enum, and writing
// uses the enum value as the index.
constexpr std::array<std::string_view, 3> kTransformModes{"Position", "Rotation", "Scale"};
constexpr std::array<std::string_view, 2> kTweenModes{"Absolute", "Additive"};
constexpr std::array<std::string_view, 2> kPlayModes{"Normal", "PingPong"};

}  // namespace

void SpinMotion::ActionTrigger::Play() const {
    if (sk::Animator* animator = target.get()) animator->SetTrigger(key);
}

// Needs a live agent, which OnExecute checks before calling; Apply relies on the same check in
// OnUpdate.
sk::Vector3 SpinMotion::Current() const {
    sk::Transform* t = agent();
    switch (transformMode) {
        case TransformMode::Rotation: return t->localEulerAngles();
        case TransformMode::Scale: return t->localScale();
        case TransformMode::Position: break;
    }
    return t->localPosition();
}

void SpinMotion::Apply(sk::Vector3 v) const {
    sk::Transform* t = agent();
    switch (transformMode) {
        case TransformMode::Rotation: t->setLocalEulerAngles(v); return;
        case TransformMode::Scale: t->setLocalScale(v); return;
        case TransformMode::Position: t->setLocalPosition(v); return;
    }
}

void SpinMotion::OnExecute() {
    if (!agent()) {
        EndAction(true);
        return;
    }
    // The current value becomes the new start while the old start is handed out for the way back,
    // so this must come before endValue_ is set. In PingPong a run from 0 to 5 is followed by one
    // from 5 to 0, then 0 to 5 again.
    const sk::Vector3 previousStart = std::exchange(startValue_, Current());
    if (goBack_) endValue_ = previousStart;
    else endValue_ = targetPosition.value() + (mode == TweenMode::Additive ? startValue_ : sk::Vector3{});
    triggerIndex_ = 0;
    triggerTime_ = 0.f;
    // Set after its use above, so it steers the next run: the first run goes to the target, and
    // later ones return without reading the target again.
    goBack_ = playMode == PlayMode::PingPong;
    // The same threshold serves positions, degrees and scale factors, and a run ended here writes
    // no value.
    if (sk::Vector3::Distance(startValue_, endValue_) < kNoMotion) EndAction(true);
}

void SpinMotion::OnUpdate() {
    if (!agent()) {  // destroyed while moving
        EndAction(true);
        return;
    }
    const float duration = time.value();
    const float elapsed = elapsedTime();
    // A duration of zero or less jumps to the end.
    const float fraction = curve.value().Evaluate(duration > 0.f ? elapsed / duration : 1.f);
    Apply(sk::Vector3::Lerp(startValue_, endValue_, fraction));
    if (triggerIndex_ < static_cast<int>(actionTriggers.size())) {
        const ActionTrigger& trigger = actionTriggers[static_cast<std::size_t>(triggerIndex_)];
        // triggerTime_ adds up the authored delays, not the frame times, so a late frame does not
        // push later triggers back: delays 0.2 and 0.3 are due at 0.2 and 0.5. At most one trigger
        // fires per update.
        if (elapsed >= triggerTime_ + trigger.delay) {
            trigger.Play();
            triggerTime_ += trigger.delay;
            // Moves on even when Play found no animator, so a lost target does not hold up the
            // triggers after it.
            ++triggerIndex_;
        }
    }
    // Tested last, so the final value is written and a trigger due in this update still fires.
    if (elapsed >= duration) EndAction(true);
}

namespace sk {

void FieldCodec<SpinMotion::TransformMode>::Read(SpinMotion::TransformMode& out, const Json& j, ReadContext& ctx) {
    ReadByName(out, j, ctx, kTransformModes);
}
// Writes the name even if the mode was authored as a number; Read accepts it back from the same
// table.
Json FieldCodec<SpinMotion::TransformMode>::Write(SpinMotion::TransformMode v, WriteContext&) {
    return std::string(kTransformModes[static_cast<std::size_t>(v)]);
}
void FieldCodec<SpinMotion::TweenMode>::Read(SpinMotion::TweenMode& out, const Json& j, ReadContext& ctx) {
    ReadByName(out, j, ctx, kTweenModes);
}
Json FieldCodec<SpinMotion::TweenMode>::Write(SpinMotion::TweenMode v, WriteContext&) {
    return std::string(kTweenModes[static_cast<std::size_t>(v)]);
}
void FieldCodec<SpinMotion::PlayMode>::Read(SpinMotion::PlayMode& out, const Json& j, ReadContext& ctx) {
    ReadByName(out, j, ctx, kPlayModes);
}
Json FieldCodec<SpinMotion::PlayMode>::Write(SpinMotion::PlayMode v, WriteContext&) {
    return std::string(kPlayModes[static_cast<std::size_t>(v)]);
}

}  // namespace sk

SK_REGISTER(SpinMotion) {
    // Curves can live on a tree's blackboard and be bound to `curve`.
    sk::Blackboard::RegisterValueType<sk::AnimationCurve>("AnimationCurve");
    sk::RegisterRecord<SpinMotion::ActionTrigger>("SpinMotion.ActionTrigger")
        .Field("target", &SpinMotion::ActionTrigger::target)
        .Field("key", &SpinMotion::ActionTrigger::key)
        .Field("delay", &SpinMotion::ActionTrigger::delay);
    sk::RegisterTask<SpinMotion, sk::ActionTask>("SpinMotion")
        .Field("transformMode", &SpinMotion::transformMode)
        .Field("mode", &SpinMotion::mode)
        .Field("playMode", &SpinMotion::playMode)
        .Field("targetPosition", &SpinMotion::targetPosition)
        .Field("curve", &SpinMotion::curve)
        .Field("time", &SpinMotion::time)
        .Field("actionTriggers", &SpinMotion::actionTriggers);
}
