/*
 * Runs tweens: each one is a shared state in a global list, and the Tween handle only refers to it
 * weakly. The factory methods differ just in the two closures they pass to Make: capture fixes the
 * start and end values, apply writes the value for a fraction. StepAll drives StepOne for each
 * state, which waits out the delay, captures once, then applies eased fractions until Finish
 * applies the last one. Capture has to run before the first apply, because apply reads what
 * capture stored. Killed and finished states are only marked done, and StepAll removes them at its
 * end.
 */
#include "engine/animation/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/animation/AnimatedProperty.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace sk {

namespace detail {
struct TweenState {
    Handle<Object> target;
    // Tells a tween made without a target from one whose target has died, since the handle is null
    // in both cases.
    bool hasTarget = false;
    std::function<void(bool)> capture;
    std::function<void(float)> apply;
    float duration = 0.f;
    float delay = 0.f;
    Ease ease = Ease::Linear;
    std::optional<AnimationCurve> curve;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool relative = false;
    std::function<void()> onComplete;
    // Counts the delay as well as the playing time. A double keeps small frame times from being
    // lost in a long sum.
    double elapsed = 0.0;
    bool stepped = false;  // had its first step (which adds no time)
    bool started = false;  // start value taken
    bool done = false;
};
}  // namespace detail

namespace {

// Holds the lasting strong references; a state erased from here leaves its Tween handles inactive.
std::vector<std::shared_ptr<detail::TweenState>>& All() {
    static std::vector<std::shared_ptr<detail::TweenState>> all;
    return all;
}

float Eased(const detail::TweenState& s, float f) {
    if (s.curve) return s.curve->Evaluate(f);
    return TweenEasing::Evaluate(s.ease, f);
}

// The shortest signed turn in degrees. From 350 to 10 the difference is -340, which is below -180,
// so 360 is added and the turn is 20.
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    return d;
}

// A fraction outside 0..1 goes past the ends, which the Back and Elastic eases rely on to
// overshoot.
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
Color LerpUnclamped(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The fraction at which the last loop ends.
float EndFraction(const detail::TweenState& s) {
    // An even number of Yoyo loops ends back at the start: 2 loops give 0, 3 loops give 1. Restart
    // gives 1 for any count.
    return s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0 ? 0.f : 1.f;
}

// Jumps to the final value and ends the tween. One that is still waiting in its delay is captured
// first, because apply would otherwise work with unset start and end values.
void Finish(detail::TweenState& s, bool callComplete) {
    if (s.done) return;
    if (!s.started) {
        s.started = true;
        s.capture(s.relative);
    }
    s.apply(Eased(s, EndFraction(s)));
    // Set before the callback runs, so a callback that kills this same tween returns at once and
    // does not finish it twice.
    s.done = true;
    if (callComplete && s.onComplete) {
        // Moved out first, so the running function stays alive even if the state's callback is
        // replaced meanwhile.
        auto cb = std::move(s.onComplete);
        s.onComplete = nullptr;
        Guarded("tween completion", s.target.get(), cb);
    }
}

void StepOne(detail::TweenState& s, float scaledDelta, float unscaledDelta) {
    if (s.done) return;
    if (s.hasTarget && !s.target) {
        s.done = true;  // its target is gone: no end value, no completion
        return;
    }
    // The first step adds nothing, so a tween does not count frame time from before it was made.
    if (s.stepped) s.elapsed += s.unscaled ? unscaledDelta : scaledDelta;
    s.stepped = true;
    // Nothing is captured during the delay, so the start value is the one found when the delay is
    // over.
    if (s.elapsed + 1e-9 < s.delay) return;
    if (!s.started) {
        s.started = true;
        s.capture(s.relative);
    }
    const double t = s.elapsed - s.delay;
    // With no duration the tween ends here whatever its loop count, even an endless one. This also
    // keeps zero out of the divisions below.
    if (s.duration <= 0.f) {
        Finish(s, true);
        return;
    }
    // The total is duration times loops: 0.5 s with 3 loops ends at t = 1.5. The tiny allowance
    // accepts a sum that rounding left just short. Endless tweens skip the test.
    if (s.loops >= 0 && t + 1e-9 >= static_cast<double>(s.duration) * std::max(s.loops, 1)) {
        Finish(s, true);
        return;
    }
    // With a duration of 0.5 and t = 0.7, loop is 1 and f is 0.4. Yoyo turns odd loops round,
    // giving 0.6, before the easing, so the way back retraces the way out.
    const double loop = std::floor(t / s.duration);
    float f = static_cast<float>((t - loop * s.duration) / s.duration);
    if (s.loopType == LoopType::Yoyo && static_cast<long long>(loop) % 2 == 1) f = 1.f - f;
    s.apply(Eased(s, f));
}

}  // namespace

Tween Tween::Make(Object* target, float duration, std::function<void(bool)> capture, std::function<void(float)> apply) {
    AnimationSystem::Install();
    auto s = std::make_shared<detail::TweenState>();
    s->target = Handle<Object>(target);
    s->hasTarget = target != nullptr;
    // A negative, infinite or NaN duration becomes 0, which finishes in the first step after the
    // delay.
    s->duration = std::isfinite(duration) && duration > 0.f ? duration : 0.f;
    s->capture = std::move(capture);
    s->apply = std::move(apply);
    All().push_back(s);
    Tween t;
    t.state_ = s;
    return t;
}

// The pair v is shared by both closures: capture writes it and apply reads it. They hold a Handle,
// which the callers check through the state's target before using the closures. A null target
// gives an empty Tween, on which the setters do nothing.
Tween Tween::Move(Transform* target, Vector3 to, float duration) {
    if (!target) return {};
    auto v = std::make_shared<std::pair<Vector3, Vector3>>();
    Handle<Transform> h(target);
    return Make(
        target, duration, [h, v, to](bool rel) { v->first = h->position(); v->second = rel ? v->first + to : to; },
        [h, v](float f) { h->setPosition(LerpUnclamped(v->first, v->second, f)); });
}

Tween Tween::MoveLocal(Transform* target, Vector3 to, float duration) {
    if (!target) return {};
    auto v = std::make_shared<std::pair<Vector3, Vector3>>();
    Handle<Transform> h(target);
    return Make(
        target, duration, [h, v, to](bool rel) { v->first = h->localPosition(); v->second = rel ? v->first + to : to; },
        [h, v](float f) { h->setLocalPosition(LerpUnclamped(v->first, v->second, f)); });
}

// Relative adds to the scale and does not multiply it: 2 with an offset of 0.5 ends at 2.5.
Tween Tween::Scale(Transform* target, Vector3 to, float duration) {
    if (!target) return {};
    auto v = std::make_shared<std::pair<Vector3, Vector3>>();
    Handle<Transform> h(target);
    return Make(
        target, duration, [h, v, to](bool rel) { v->first = h->localScale(); v->second = rel ? v->first + to : to; },
        [h, v](float f) { h->setLocalScale(LerpUnclamped(v->first, v->second, f)); });
}

namespace {
// The end is written relative to the start and may leave 0..360: from 350 to 10 becomes 350 to
// 370. A relative offset is not shortened, so 360 makes a whole turn.
std::pair<Vector3, Vector3> EulerRange(Vector3 start, Vector3 to, bool relative) {
    if (relative) return {start, start + to};
    return {start, {start.x + DeltaAngle(start.x, to.x), start.y + DeltaAngle(start.y, to.y), start.z + DeltaAngle(start.z, to.z)}};
}
}  // namespace

Tween Tween::Rotate(Transform* target, Vector3 eulerTo, float duration) {
    if (!target) return {};
    auto v = std::make_shared<std::pair<Vector3, Vector3>>();
    Handle<Transform> h(target);
    return Make(
        target, duration, [h, v, eulerTo](bool rel) { *v = EulerRange(h->eulerAngles(), eulerTo, rel); },
        [h, v](float f) { h->setEulerAngles(LerpUnclamped(v->first, v->second, f)); });
}

Tween Tween::RotateLocal(Transform* target, Vector3 eulerTo, float duration) {
    if (!target) return {};
    auto v = std::make_shared<std::pair<Vector3, Vector3>>();
    Handle<Transform> h(target);
    return Make(
        target, duration, [h, v, eulerTo](bool rel) { *v = EulerRange(h->localEulerAngles(), eulerTo, rel); },
        [h, v](float f) { h->setLocalEulerAngles(LerpUnclamped(v->first, v->second, f)); });
}

// Bound once when the tween is made, so a component without a colour is reported here and not in
// each frame. The binding names the r channel, but Read and Write move all four floats.
Tween Tween::ToColor(Component* target, Color to, float duration) {
    AnimatedProperty p;
    std::string error;
    if (!target || !AnimatedProperty::Bind(target, "color.r", p, error)) {
        Log::Error("colour tween not made: " + (target ? error : std::string("no target")));
        return {};
    }
    auto v = std::make_shared<std::pair<Color, Color>>();
    return Make(
        target, duration,
        [p, v, to](bool rel) {
            float c[4];
            p.Read(c);
            v->first = {c[0], c[1], c[2], c[3]};
            v->second = rel ? Color{c[0] + to.r, c[1] + to.g, c[2] + to.b, c[3] + to.a} : to;
        },
        [p, v](float f) {
            Color c = LerpUnclamped(v->first, v->second, f);
            const float out[4] = {c.r, c.g, c.b, c.a};
            p.Write(out);
        });
}

Tween Tween::Fade(Component* target, float alpha, float duration) {
    AnimatedProperty p;
    std::string error, second;
    if (!target) {
        Log::Error("fade tween not made: no target");
        return {};
    }
    // "alpha" is tried only when "color.a" cannot be bound. The log gives both reasons when
    // neither can.
    if (!AnimatedProperty::Bind(target, "color.a", p, error) && !AnimatedProperty::Bind(target, "alpha", p, second)) {
        Log::Error("fade tween not made: " + error + "; " + second);
        return {};
    }
    auto v = std::make_shared<std::pair<float, float>>();
    return Make(
        target, duration, [p, v, alpha](bool rel) { v->first = p.Get(); v->second = rel ? v->first + alpha : alpha; },
        [p, v](float f) { p.Set(v->first + (v->second - v->first) * f); });
}

// The start value is read at capture, not here, so changes to the property during the delay are
// taken into account.
Tween Tween::Float(Object* target, std::string_view property, float to, float duration) {
    AnimatedProperty p;
    std::string error;
    if (!target || !AnimatedProperty::Bind(target, property, p, error)) {
        Log::Error("tween of \"" + std::string(property) + "\" not made: " + (target ? error : std::string("no target")));
        return {};
    }
    auto v = std::make_shared<std::pair<float, float>>();
    return Make(
        target, duration, [p, v, to](bool rel) { v->first = p.Get(); v->second = rel ? v->first + to : to; },
        [p, v](float f) { p.Set(v->first + (v->second - v->first) * f); });
}

// `from` is fixed by the call; only the end waits for capture, because SetRelative comes after the
// tween is made. From 2 to 3 ends at 3, or at 5 when relative. The end is shared since each
// closure keeps its own copy of the pointer.
Tween Tween::Value(Object* target, float from, float to, float duration, std::function<void(float)> set) {
    if (!set) return {};
    auto end = std::make_shared<float>(to);
    return Make(
        target, duration, [end, from, to](bool rel) { *end = rel ? from + to : to; },
        [end, from, set = std::move(set)](float f) { set(from + (*end - from) * f); });
}

Tween Tween::Value(Object* target, Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> set) {
    if (!set) return {};
    auto end = std::make_shared<Vector3>(to);
    return Make(
        target, duration, [end, from, to](bool rel) { *end = rel ? from + to : to; },
        [end, from, set = std::move(set)](float f) { set(LerpUnclamped(from, *end, f)); });
}

Tween Tween::Value(Object* target, Color from, Color to, float duration, std::function<void(Color)> set) {
    if (!set) return {};
    auto end = std::make_shared<Color>(to);
    return Make(
        target, duration,
        [end, from, to](bool rel) { *end = rel ? Color{from.r + to.r, from.g + to.g, from.b + to.b, from.a + to.a} : to; },
        [end, from, set = std::move(set)](float f) { set(LerpUnclamped(from, *end, f)); });
}

Tween& Tween::SetDelay(float seconds) {
    if (auto s = state_.lock()) s->delay = std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f;
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    if (auto s = state_.lock()) {
        s->ease = ease;
        // Eased prefers a curve, so one set earlier would hide this ease.
        s->curve.reset();
    }
    return *this;
}
Tween& Tween::SetEase(AnimationCurve curve) {
    if (auto s = state_.lock()) s->curve = std::move(curve);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto s = state_.lock()) {
        // Any negative count means for ever, and 0 is raised to 1.
        s->loops = loops < 0 ? -1 : std::max(loops, 1);
        s->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto s = state_.lock()) s->unscaled = unscaled;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    // Read once, at capture; changing it after the tween has started has no effect.
    if (auto s = state_.lock()) s->relative = relative;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto s = state_.lock()) s->onComplete = std::move(callback);
    return *this;
}

// Checks the target too, so a tween reads as inactive as soon as its target dies, before the next
// step marks it done.
bool Tween::active() const {
    auto s = state_.lock();
    return s && !s->done && (!s->hasTarget || s->target);
}

Object* Tween::target() const {
    auto s = state_.lock();
    return s ? s->target.get() : nullptr;
}

// When the target has died, `complete` is ignored: no value is applied and OnComplete does not
// run.
void Tween::Kill(bool complete) {
    auto s = state_.lock();
    if (!s || s->done) return;
    if (complete && (!s->hasTarget || s->target)) Finish(*s, true);
    else s->done = true;
}

int Tween::KillTweensOf(const Object* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    // Completion callbacks may make or kill tweens: work on a copy.
    auto all = All();
    // The done flag is tested as each entry comes up, so a tween already killed by an earlier
    // callback is not counted. Tweens made by callbacks are not in the copy and live on.
    for (auto& s : all)
        if (!s->done && s->hasTarget && s->target.get() == target) {
            ++n;
            if (complete) Finish(*s, true);
            else s->done = true;
        }
    return n;
}

void Tween::KillAll() {
    // Marked as well as dropped, because a step or a kill in progress may still hold some of these
    // states. No completion runs.
    for (auto& s : All()) s->done = true;
    All().clear();
}

int Tween::activeCount() {
    int n = 0;
    for (auto& s : All()) n += !s->done && (!s->hasTarget || s->target) ? 1 : 0;
    return n;
}

void Tween::StepAll(float scaledDelta, float unscaledDelta) {
    auto& all = All();
    // Tweens made during the step (by a completion) take their first step in it too.
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::shared_ptr<detail::TweenState> s = all[i];  // `all` may grow meanwhile
        // A tween whose setter fails would fail every frame: it ends at the first failure.
        if (!Guarded("tween", s->target.get(), [&] { StepOne(*s, scaledDelta, unscaledDelta); })) s->done = true;
    }
    // Erased only after the loop, so indices do not shift while tweens are being stepped.
    all.erase(std::remove_if(all.begin(), all.end(), [](const auto& s) { return s->done; }), all.end());
}

}  // namespace sk
