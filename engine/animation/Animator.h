#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationBinder.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Behaviour.h"

namespace sk {

// Authored by name: "Normal" (scaled game time) or "UnscaledTime" (plays on while paused).
enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 2 };

template <>
struct FieldCodec<AnimatorUpdateMode> {
    static void Read(AnimatorUpdateMode& out, const Json& j, ReadContext& ctx);
    static Json Write(AnimatorUpdateMode v, WriteContext&) { return v == AnimatorUpdateMode::Normal ? "Normal" : "UnscaledTime"; }
};

// Runs an animator controller on this object's tree in the animation step of every frame: parameters,
// states with a clip or a blend tree, transitions with conditions, exit times and cross-fades, and the
// states' behaviours. Authored fields: "controller", "speed", "updateMode".
//
// A step: the playing states advance by the frame time (the first state starts where it stands, in
// the step after the animator came alive); then at most one transition is taken; then the pose is
// written, OnStateUpdate runs and the clips' events are called. Disabling the animator resets it: the
// next time it comes alive it starts over in the default state with the parameters' defaults.
class Animator : public Behaviour {
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1.f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // Parameters by name. A name the controller lacks, or of another type, is warned about (once per
    // name) and ignored; reading it answers 0 / false.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);  // also sets or clears a trigger
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    // Jumps to `stateName` in the next step, at that normalized time, without a cross-fade.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.f);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;  // invalid unless in a transition
    bool IsInTransition(int layer = 0) const;
    // The current state's clips and their weights (a blend tree's children), for players driven by
    // this animator (skeletons).
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer = 0) const;
    // The player's bindings to the object tree (Rebind after the tree changed).
    void Rebind() { binder_.Rebind(); }

    // One step (the frame loop calls it; tests may too).
    void Step(float scaledDelta, float unscaledDelta);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Playing {
        int state = -1;
        double normalized = 0.0;
        double previous = 0.0;
        bool entered = false;  // entered during this step: its start counts for exit times and events
    };
    bool Prepare() const;
    void Reset();
    int ParameterOf(std::string_view name, unsigned allowed, const char* as) const;
    float MotionLength(int state) const;
    bool Loops(int state) const;
    AnimatorStateInfo InfoOf(const Playing& p) const;
    void Advance(Playing& p, float dt);
    bool ExitTimeReached(const Playing& p, float exitTime) const;
    bool CanTake(const AnimatorStateTransition& t, const Playing& from) const;
    void Take(const AnimatorStateTransition& t);
    void Enter(Playing& p, int state, double normalized);
    void CallEnter(const Playing& p);
    void CallExit(const Playing& p);
    void CallUpdate(const Playing& p);
    void Sample(const Playing& p, float weight);
    void CollectEvents(const Playing& p, std::vector<std::pair<const AnimationClip*, AnimationEvent>>& out);
    const AnimationClip* DominantClip(int state) const;

    // Built for the controller in use (`prepared_`), per animator.
    mutable const AnimatorController* prepared_ = nullptr;
    mutable std::shared_ptr<AnimatorController> keep_;
    mutable std::vector<float> params_;
    mutable std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;
    mutable std::vector<std::string> warned_;
    mutable bool warnedNoController_ = false;

    Playing current_;
    Playing next_;
    bool inTransition_ = false;
    double transitionElapsed_ = 0.0;
    double transitionDuration_ = 0.0;
    std::optional<std::pair<int, float>> pendingPlay_;
    std::uint64_t epoch_ = 0;  // changes on reset: a callback that disabled the animator ends the step
    mutable std::vector<float> weights_;
    AnimationBinder binder_;
};

}  // namespace sk
