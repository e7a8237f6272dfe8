#pragma once
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/dialogue/ActionTask.h"
#include "engine/dialogue/BBParameter.h"

// Tweens the agent's local position, Euler angles or scale to a target along a curve, firing
// animator triggers on the way; ends when `time` has passed. In PingPong each later run goes back to
// where the run before it started.
class SpinMotion : public sk::ActionTaskOf<sk::Transform> {
public:
    enum class TransformMode { Position = 0, Rotation = 1, Scale = 2 };
    enum class TweenMode { Absolute = 0, Additive = 1 };
    enum class PlayMode { Normal = 0, PingPong = 1 };

    // Fires trigger `key` on `target`, `delay` seconds after the trigger before it (the first: after
    // the start).
    struct ActionTrigger {
        sk::Handle<sk::Animator> target;
        std::string key;
        float delay = 0.f;
        void Play() const;
    };

    TransformMode transformMode = TransformMode::Position;
    TweenMode mode = TweenMode::Absolute;
    PlayMode playMode = PlayMode::Normal;
    sk::BBParameter<sk::Vector3> targetPosition;
    sk::BBParameter<sk::AnimationCurve> curve{sk::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f)};
    sk::BBParameter<float> time{0.5f};
    std::vector<ActionTrigger> actionTriggers;

protected:
    void OnExecute() override;
    void OnUpdate() override;

private:
    sk::Vector3 Current() const;
    void Apply(sk::Vector3 v) const;

    sk::Vector3 startValue_;
    sk::Vector3 endValue_;
    bool goBack_ = false;
    int triggerIndex_ = 0;
    float triggerTime_ = 0.f;
};

// The modes are authored by name ("Scale", "Additive", "PingPong") or by number.
namespace sk {
template <>
struct FieldCodec<SpinMotion::TransformMode> {
    static void Read(SpinMotion::TransformMode& out, const Json& j, ReadContext& ctx);
    static Json Write(SpinMotion::TransformMode v, WriteContext&);
};
template <>
struct FieldCodec<SpinMotion::TweenMode> {
    static void Read(SpinMotion::TweenMode& out, const Json& j, ReadContext& ctx);
    static Json Write(SpinMotion::TweenMode v, WriteContext&);
};
template <>
struct FieldCodec<SpinMotion::PlayMode> {
    static void Read(SpinMotion::PlayMode& out, const Json& j, ReadContext& ctx);
    static Json Write(SpinMotion::PlayMode v, WriteContext&);
};
}  // namespace sk
