#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/TweenEasing.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace sk {

class Component;
class Transform;

enum class LoopType { Restart, Yoyo };

namespace detail {
struct TweenState;
}

// A value moving from where it stands to an end value over a duration, stepped in the animation step
// of every frame. The handle is weak: a finished or killed tween leaves it inactive. A tween with a
// target dies, silently, with its target.
//
// Timing: a tween starts in the animation step of the frame it is made in (after its delay: in the
// step where the delay has passed); there it takes its start value and applies fraction 0. Each later
// step adds the frame's time (scaled, or unscaled with SetUnscaled). The step in which the time
// reaches the duration applies the end value exactly and then calls OnComplete. Easing is Linear
// unless set.
//
//   Tween::MoveLocal(t, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([] { ... });
class Tween {
public:
    Tween() = default;

    static Tween Move(Transform* target, Vector3 to, float duration);        // world position
    static Tween MoveLocal(Transform* target, Vector3 to, float duration);
    static Tween Scale(Transform* target, Vector3 to, float duration);       // local scale
    // Euler angles in degrees, each turning the short way round (use SetRelative for whole turns).
    static Tween Rotate(Transform* target, Vector3 eulerTo, float duration);
    static Tween RotateLocal(Transform* target, Vector3 eulerTo, float duration);
    // The component's registered colour field "color".
    static Tween ToColor(Component* target, Color to, float duration);
    // "color.a" of the component, or else its "alpha".
    static Tween Fade(Component* target, float alpha, float duration);
    // Any animatable float by name on a component ("orthographicSize", "position.x", "color.a").
    static Tween Float(Object* target, std::string_view property, float to, float duration);
    // A value handed to `set` every step; `target` (may be null) bounds its life.
    static Tween Value(Object* target, float from, float to, float duration, std::function<void(float)> set);
    static Tween Value(Object* target, Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> set);
    static Tween Value(Object* target, Color from, Color to, float duration, std::function<void(Color)> set);

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    Tween& SetEase(AnimationCurve curve);  // the curve maps 0..1 of time to the fraction
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: for ever
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetRelative(bool relative = true);  // the end value is an offset from the start value
    Tween& OnComplete(std::function<void()> callback);

    // Stops it; with `complete`, first applies the end value and calls OnComplete.
    void Kill(bool complete = false);
    bool active() const;
    explicit operator bool() const { return active(); }
    Object* target() const;

    // Every tween of `target`; how many were active.
    static int KillTweensOf(const Object* target, bool complete = false);
    static void KillAll();
    static int activeCount();

    // The animation step's part (AnimationSystem calls it).
    static void StepAll(float scaledDelta, float unscaledDelta);

private:
    static Tween Make(Object* target, float duration, std::function<void(bool relative)> capture,
                      std::function<void(float)> apply);
    std::weak_ptr<detail::TweenState> state_;
};

}  // namespace sk
