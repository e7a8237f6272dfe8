/*
 * Runs a state machine whose states play a clip or a blend tree, and applies the blended result to
 * the scene object. Setters store parameter values that transition conditions test in Step, and
 * Play only queues a state for the next Step. Each Step moves the playing states, takes at most
 * one transition, samples the pose, then calls behaviours and clip events. Those callbacks can
 * disable or destroy the animator or change its controller, so an epoch counter and the prepared
 * controller are compared after them before work goes on.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/ClipPlayback.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace sk {

void FieldCodec<AnimatorUpdateMode>::Read(AnimatorUpdateMode& out, const Json& j, ReadContext& ctx) {
    const std::string s = j.is_string() ? j.get<std::string>() : std::string();
    if (s == "Normal") out = AnimatorUpdateMode::Normal;
    else if (s == "UnscaledTime") out = AnimatorUpdateMode::UnscaledTime;
    else ctx.Error("an animator's update mode is \"Normal\" or \"UnscaledTime\", not " + j.dump());
}

namespace {
// One bit per type, so a caller can allow several at once: kBool | kTrigger accepts both.
constexpr unsigned kFloat = 1, kInt = 2, kBool = 4, kTrigger = 8;

unsigned MaskOf(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float: return kFloat;
        case AnimatorControllerParameterType::Int: return kInt;
        case AnimatorControllerParameterType::Bool: return kBool;
        case AnimatorControllerParameterType::Trigger: return kTrigger;
    }
    return 0;
}

float TimeIn(const AnimationClip& clip, double normalized) {
    const float len = clip.length();
    // The fraction is turned into clip seconds before wrapping: 1.25 of a 2 s clip is 2.5 s, which
    // SampleTime then maps by the wrap mode. A clip that does not loop is sampled as Once.
    return ClipPlayback::SampleTime(normalized * len, len, clip.isLooping() ? clip.wrapMode() : WrapMode::Once);
}
}  // namespace

// ---------------------------------------------------------------- set-up

bool Animator::Prepare() const {
    if (!controller) return false;
    // Set-up is repeated when the controller is replaced or is no longer resolved. It puts every
    // parameter back to its default and makes new behaviour instances, so values set earlier are
    // lost.
    if (prepared_ != controller.get() || !controller->resolved()) {
        controller->Resolve();
        prepared_ = controller.get();
        // Holding the controller keeps its address from being reused by another one, which the
        // pointer comparison above would take for the same controller.
        keep_ = controller;
        params_.clear();
        for (auto& p : controller->parameters) params_.push_back(p.defaultValue());
        behaviours_.clear();
        // The outer index is the state index, so states without behaviours still get an empty
        // list.
        behaviours_.resize(controller->states.size());
        for (std::size_t i = 0; i < controller->states.size(); ++i)
            for (auto& spec : controller->states[i].behaviours)
                if (auto b = spec.Instantiate()) behaviours_[i].push_back(std::move(b));
    }
    // False also for a controller without a default state; its parameters are set up by then and
    // can still be read and set.
    return controller->defaultStateIndex() >= 0;
}

void Animator::Reset() {
    // The new epoch tells a Step or callback loop still on the stack that its state is gone and it
    // must stop.
    ++epoch_;
    current_ = {};
    next_ = {};
    inTransition_ = false;
    transitionElapsed_ = transitionDuration_ = 0.0;
    pendingPlay_.reset();
    // Defaults are copied only when params_ was built from the present controller; otherwise
    // Prepare rebuilds the values on next use.
    if (prepared_ && prepared_ == controller.get()) {
        for (std::size_t i = 0; i < params_.size() && i < controller->parameters.size(); ++i)
            params_[i] = controller->parameters[i].defaultValue();
    }
}

void Animator::OnEnable() { AnimationSystem::Add(this); }

void Animator::OnDisable() {
    AnimationSystem::Remove(this);
    Reset();
}

// ---------------------------------------------------------------- parameters

int Animator::ParameterOf(std::string_view name, unsigned allowed, const char* as) const {
    const std::string objectName = sceneObject() ? sceneObject()->name() : std::string();
    // A controller that has parameters but no default state passes this test, since only
    // parameters are needed here.
    if (!Prepare() && !controller) {
        if (!warnedNoController_) {
            warnedNoController_ = true;
            Log::Warning("animator on \"" + objectName + "\" has no controller");
        }
        return -1;
    }
    const int i = controller->FindParameter(name);
    if (i >= 0 && (MaskOf(controller->parameters[i].type) & allowed)) return i;
    // Warned once per name: game code sets parameters every frame.
    std::string key = std::string(name) + "/" + as;
    // The key includes the expected type, so a name misused both as a Float and as a Bool gives
    // one warning for each.
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return -1;
    warned_.push_back(std::move(key));
    if (i < 0)
        Log::Warning("animator on \"" + objectName + "\": parameter \"" + std::string(name) + "\" does not exist");
    else
        Log::Warning("animator on \"" + objectName + "\": parameter \"" + std::string(name) + "\" is a " +
                     ParameterTypeName(controller->parameters[i].type) + ", not " + as);
    return -1;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = ParameterOf(name, kFloat, "a Float"); i >= 0) params_[i] = value;
}
float Animator::GetFloat(std::string_view name) const {
    int i = ParameterOf(name, kFloat, "a Float");
    return i >= 0 ? params_[i] : 0.f;
}
void Animator::SetInteger(std::string_view name, int value) {
    // All parameter types share one float array, so an Int is exact up to 16,777,216 in size.
    if (int i = ParameterOf(name, kInt, "an Int"); i >= 0) params_[i] = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
    int i = ParameterOf(name, kInt, "an Int");
    return i >= 0 ? static_cast<int>(params_[i]) : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = ParameterOf(name, kBool | kTrigger, "a Bool"); i >= 0) params_[i] = value ? 1.f : 0.f;
}
bool Animator::GetBool(std::string_view name) const {
    // A trigger can be read as a Bool: it is true from SetTrigger until a transition uses it up or
    // it is reset.
    int i = ParameterOf(name, kBool | kTrigger, "a Bool");
    return i >= 0 && params_[i] != 0.f;
}
void Animator::SetTrigger(std::string_view name) {
    if (int i = ParameterOf(name, kTrigger, "a Trigger"); i >= 0) params_[i] = 1.f;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = ParameterOf(name, kTrigger, "a Trigger"); i >= 0) params_[i] = 0.f;
}

bool Animator::HasParameter(std::string_view name) const { return controller && controller->FindParameter(name) >= 0; }

// ---------------------------------------------------------------- states

float Animator::MotionLength(int state) const {
    const AnimatorState& s = controller->states[state];
    float len = 1.f;
    if (s.clip) {
        len = s.clip->length();
    } else if (s.blendTree) {
        const BlendTree& tree = *s.blendTree;
        // Weights fills weights_, a buffer shared by several methods here. Calling one of them
        // while looping over the weights would overwrite them.
        tree.Weights(tree.parameterIndex >= 0 ? params_[tree.parameterIndex] : 0.f, weights_);
        len = 0.f;
        // The length is the weighted mean of the children: 1 s and 3 s at weights 0.25 and 0.75
        // give 2.5 s.
        for (std::size_t i = 0; i < tree.children.size(); ++i)
            if (tree.children[i].clip) len += weights_[i] * tree.children[i].clip->length();
    }
    // The result is always above 0, because Advance divides by it; an empty or zero-length motion
    // counts as 1 s.
    return len > 0.f ? len : 1.f;
}

bool Animator::Loops(int state) const {
    const AnimatorState& s = controller->states[state];
    if (s.clip) return s.clip->isLooping();
    // One looping child is enough for the whole tree to count as looping.
    if (s.blendTree)
        for (auto& c : s.blendTree->children)
            if (c.clip && c.clip->isLooping()) return true;
    return false;
}

const AnimationClip* Animator::DominantClip(int state) const {
    const AnimatorState& s = controller->states[state];
    if (s.clip) return s.clip.get();
    if (!s.blendTree) return nullptr;
    const BlendTree& tree = *s.blendTree;
    tree.Weights(tree.parameterIndex >= 0 ? params_[tree.parameterIndex] : 0.f, weights_);
    const AnimationClip* best = nullptr;
    float bestWeight = 0.f;
    for (std::size_t i = 0; i < tree.children.size(); ++i)
        if (tree.children[i].clip && weights_[i] > bestWeight) {
            bestWeight = weights_[i];
            best = tree.children[i].clip.get();
        }
    return best;
}

AnimatorStateInfo Animator::InfoOf(const Playing& p) const {
    AnimatorStateInfo info;
    if (p.state < 0 || !controller || p.state >= static_cast<int>(controller->states.size())) return info;
    const AnimatorState& s = controller->states[p.state];
    info.name = s.name;
    // Not wrapped: 2.5 in a looping state means halfway through the third pass.
    info.normalizedTime = static_cast<float>(p.normalized);
    info.length = MotionLength(p.state);
    info.speed = s.speed * speed;
    info.loop = Loops(p.state);
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    if (!Prepare() || prepared_ != controller.get()) return {};
    if (current_.state >= 0) return InfoOf(current_);
    // Before the first step no state has been entered, so the default state is reported as the one
    // about to start.
    Playing start;
    start.state = controller->defaultStateIndex();
    return InfoOf(start);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int) const {
    if (!inTransition_ || !Prepare()) return {};
    return InfoOf(next_);
}

bool Animator::IsInTransition(int) const { return inTransition_; }

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int) const {
    std::vector<AnimatorClipInfo> out;
    if (!Prepare()) return out;
    int state = current_.state >= 0 ? current_.state : controller->defaultStateIndex();
    const AnimatorState& s = controller->states[state];
    if (s.clip) {
        out.push_back({s.clip.get(), 1.f});
    } else if (s.blendTree) {
        const BlendTree& tree = *s.blendTree;
        tree.Weights(tree.parameterIndex >= 0 ? params_[tree.parameterIndex] : 0.f, weights_);
        for (std::size_t i = 0; i < tree.children.size(); ++i)
            if (tree.children[i].clip && weights_[i] > 0.f) out.push_back({tree.children[i].clip.get(), weights_[i]});
    }
    return out;
}

void Animator::Play(std::string_view stateName, int, float normalizedTime) {
    if (!Prepare()) {
        Log::Warning("animator on \"" + (sceneObject() ? sceneObject()->name() : std::string()) +
                     "\" cannot play \"" + std::string(stateName) + "\": it has no controller");
        return;
    }
    std::string_view name = stateName;
    constexpr std::string_view kLayer = "Base Layer.";
    // A name may carry the layer prefix: "Base Layer.Run" is looked up as "Run".
    if (name.substr(0, kLayer.size()) == kLayer) name.remove_prefix(kLayer.size());
    int state = controller->FindState(name);
    if (state < 0) {
        Log::Warning("animator on \"" + (sceneObject() ? sceneObject()->name() : std::string()) + "\" has no state \"" +
                     std::string(stateName) + "\"");
        return;
    }
    // Only the request is stored, so Play can be called from inside a callback. A later call
    // before the next step replaces it, and a non-finite position becomes 0.
    pendingPlay_ = std::make_pair(state, std::isfinite(normalizedTime) ? normalizedTime : 0.f);
}

// ---------------------------------------------------------------- the step

void Animator::Enter(Playing& p, int state, double normalized) {
    p.state = state;
    // Equal positions together with the entered flag mark a state that has not moved yet, so an
    // exit time or event right at its start can still be counted.
    p.normalized = p.previous = normalized;
    p.entered = true;
}

void Animator::Advance(Playing& p, float dt) {
    p.previous = p.normalized;
    p.entered = false;
    // Position is a fraction of the motion, so seconds are divided by its length: 0.5 s at state
    // speed 2 in a 4 s motion adds 0.25. The animator's own speed is already in dt.
    p.normalized += static_cast<double>(dt) * controller->states[p.state].speed / MotionLength(p.state);
}

bool Animator::ExitTimeReached(const Playing& p, float exitTime) const {
    if (!Loops(p.state) || exitTime >= 1.f) return p.normalized >= exitTime;
    // Below 1 in a looping state: at that point of every loop.
    const double x = std::floor(p.normalized - exitTime) + exitTime;
    if (x < 0.0) return false;
    // The start of the move is left out so a point is not counted in two steps; only a state just
    // entered counts a point it starts on.
    return (x > p.previous || (p.entered && x >= p.previous)) && x <= p.normalized;
}

bool Animator::CanTake(const AnimatorStateTransition& t, const Playing& from) const {
    // A transition with neither conditions nor an exit time is never taken. Otherwise the exit
    // time, if used, and all conditions must hold together.
    if (t.destination < 0 || (t.conditions.empty() && !t.hasExitTime)) return false;
    if (t.hasExitTime && !ExitTimeReached(from, t.exitTime)) return false;
    for (auto& c : t.conditions)
        if (c.parameterIndex < 0 || !c.Holds(params_[c.parameterIndex])) return false;
    return true;
}

void Animator::CallEnter(const Playing& p) {
    const AnimatorController* c = prepared_;
    const std::uint64_t epoch = epoch_;
    const AnimatorStateInfo info = InfoOf(p);
    // A callback may reset the animator or rebuild behaviours_, so both guards are checked before
    // the list is indexed again.
    for (std::size_t i = 0; prepared_ == c && epoch_ == epoch && i < behaviours_[p.state].size(); ++i) {
        StateMachineBehaviour* b = behaviours_[p.state][i].get();
        Guarded("OnStateEnter", this, [&] { b->OnStateEnter(*this, info, 0); });
    }
}

void Animator::CallUpdate(const Playing& p) {
    const AnimatorController* c = prepared_;
    const std::uint64_t epoch = epoch_;
    const AnimatorStateInfo info = InfoOf(p);
    for (std::size_t i = 0; prepared_ == c && epoch_ == epoch && i < behaviours_[p.state].size(); ++i) {
        StateMachineBehaviour* b = behaviours_[p.state][i].get();
        Guarded("OnStateUpdate", this, [&] { b->OnStateUpdate(*this, info, 0); });
    }
}

void Animator::CallExit(const Playing& p) {
    const AnimatorController* c = prepared_;
    const std::uint64_t epoch = epoch_;
    const AnimatorStateInfo info = InfoOf(p);
    for (std::size_t i = 0; prepared_ == c && epoch_ == epoch && i < behaviours_[p.state].size(); ++i) {
        StateMachineBehaviour* b = behaviours_[p.state][i].get();
        Guarded("OnStateExit", this, [&] { b->OnStateExit(*this, info, 0); });
    }
}

void Animator::Take(const AnimatorStateTransition& t) {
    // Only the triggers this transition tests are used up; others stay set for a later one.
    for (auto& c : t.conditions)
        if (c.parameterIndex >= 0 && controller->parameters[c.parameterIndex].type == AnimatorControllerParameterType::Trigger)
            params_[c.parameterIndex] = 0.f;
    // A duration that is not fixed is a fraction of the current state's length: 0.25 of a 2 s
    // motion blends for 0.5 s.
    const double duration = t.fixedDuration ? t.duration : t.duration * MotionLength(current_.state);
    Playing target;
    Enter(target, t.destination, t.offset);
    if (duration <= 0.0) {
        const Playing old = current_;
        // The new state is in place before the callbacks run, so they already see it as current.
        // The copy in old is what OnStateExit is given.
        current_ = target;
        const std::uint64_t epoch = epoch_;
        CallEnter(current_);
        if (epoch_ == epoch) CallExit(old);
        return;
    }
    next_ = target;
    inTransition_ = true;
    transitionElapsed_ = 0.0;
    transitionDuration_ = duration;
    // With a blend, the target's enter call comes now, while the old state's exit call waits until
    // Step ends the blend.
    CallEnter(next_);
}

void Animator::Sample(const Playing& p, float weight) {
    if (weight <= 0.f || p.state < 0) return;
    const AnimatorState& s = controller->states[p.state];
    if (s.clip) {
        binder_.Accumulate(*s.clip, TimeIn(*s.clip, p.normalized), weight);
    } else if (s.blendTree) {
        const BlendTree& tree = *s.blendTree;
        tree.Weights(tree.parameterIndex >= 0 ? params_[tree.parameterIndex] : 0.f, weights_);
        // Children are sampled at the same fraction, not the same second, which keeps clips of
        // different lengths in step: at 0.5, a 1 s and a 2 s clip are read at 0.5 s and 1 s.
        for (std::size_t i = 0; i < tree.children.size(); ++i)
            if (tree.children[i].clip && weights_[i] > 0.f)
                binder_.Accumulate(*tree.children[i].clip, TimeIn(*tree.children[i].clip, p.normalized), weight * weights_[i]);
    }
}

void Animator::CollectEvents(const Playing& p, std::vector<std::pair<const AnimationClip*, AnimationEvent>>& out) {
    if (p.state < 0) return;
    // In a blend tree only the heaviest clip gives events, so a footstep present in several
    // children is not called once per child.
    const AnimationClip* clip = DominantClip(p.state);
    if (!clip || clip->events().empty()) return;
    const double len = clip->length();
    std::vector<ClipPlayback::Passed> passed;
    ClipPlayback::CollectEvents(*clip, p.previous * len, p.normalized * len, p.entered,
                                clip->isLooping() ? clip->wrapMode() : WrapMode::Once, passed);
    // Events are copied, so a callback that edits the clip's event list does not disturb the ones
    // still waiting.
    for (auto& e : passed) out.emplace_back(clip, *e.event);
}

void Animator::Step(float scaledDelta, float unscaledDelta) {
    if (!Prepare()) return;
    if (current_.state >= static_cast<int>(controller->states.size()) ||
        next_.state >= static_cast<int>(controller->states.size()))
        Reset();  // the controller changed under a playing animator
    const float dt = (updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDelta : scaledDelta) * speed;
    binder_.SetRoot(sceneObject());
    Handle<Animator> self(this);
    const std::uint64_t epoch = epoch_;
    const AnimatorController* prepared = prepared_;
    // The handle is tested first, as the other members may not be read once the animator is
    // destroyed.
    auto gone = [&] { return !self || epoch_ != epoch || prepared_ != prepared; };
    std::vector<std::pair<const AnimationClip*, AnimationEvent>> due;

    if (pendingPlay_) {
        auto [state, at] = *pendingPlay_;
        // Cleared before any callback, so a Play made by one is kept for the next step.
        pendingPlay_.reset();
        if (inTransition_) {
            inTransition_ = false;
            // Both states of a blend have had their enter call, so both get an exit call before
            // the new state starts.
            CallExit(next_);
            if (gone()) return;
        }
        if (current_.state >= 0) {
            CallExit(current_);
            if (gone()) return;
        }
        Enter(current_, state, at);
        CallEnter(current_);
        if (gone()) return;
    } else if (current_.state < 0) {
        Enter(current_, controller->defaultStateIndex(), 0.0);
        CallEnter(current_);
        if (gone()) return;
    } else {
        // Only a state that was already playing moves; one entered in this step is first shown at
        // its starting position.
        Advance(current_, dt);
        if (inTransition_) {
            Advance(next_, dt);
            // Blend time follows the animator's speed but not the speeds of the states: at speed
            // 2, a 0.4 s blend takes 0.2 s.
            transitionElapsed_ += dt;
        }
        CollectEvents(current_, due);
        if (inTransition_) CollectEvents(next_, due);
    }

    // A running blend is not interrupted by another transition; triggers set meanwhile stay set
    // until it ends. Any-state transitions come before the state's own, and the first match in
    // list order wins.
    if (!inTransition_) {
        const AnimatorStateTransition* take = nullptr;
        for (auto& t : controller->anyStateTransitions)
            if ((t.destination != current_.state || t.canTransitionToSelf) && CanTake(t, current_)) {
                take = &t;
                break;
            }
        if (!take)
            for (auto& t : controller->states[current_.state].transitions)
                if (CanTake(t, current_)) {
                    take = &t;
                    break;
                }
        if (take) {
            Take(*take);
            if (gone()) return;
        }
    }
    if (inTransition_ && transitionElapsed_ >= transitionDuration_) {
        const Playing old = current_;
        // The target keeps the position it reached during the blend instead of starting over.
        current_ = next_;
        current_.entered = false;
        inTransition_ = false;
        CallExit(old);
        if (gone()) return;
    }
    // States entered in this step were not collected above; this catches events at their starting
    // position.
    if (current_.entered) CollectEvents(current_, due);
    if (inTransition_ && next_.entered) CollectEvents(next_, due);

    binder_.Begin();
    // The duration is above 0 during a blend, since Take handles the others at once. At 0.1 s of
    // 0.4 s, w is 0.25 and the current state weighs 0.75.
    const float w = inTransition_ ? static_cast<float>(std::clamp(transitionElapsed_ / transitionDuration_, 0.0, 1.0)) : 0.f;
    Sample(current_, 1.f - w);
    if (inTransition_) Sample(next_, w);
    binder_.Apply();

    // Behaviours and events run after the pose is applied, so they see this frame's pose and their
    // own changes to the object are not overwritten until the next step.
    CallUpdate(current_);
    if (gone()) return;
    if (inTransition_) {
        CallUpdate(next_);
        if (gone()) return;
    }
    for (auto& [clip, event] : due) {
        // Only destruction stops the loop; the remaining events still fire when one of them
        // disables the animator.
        if (!self) return;
        ClipPlayback::Fire(sceneObject(), *clip, event);
    }
}

// Just these three settings are registered; position and parameter values are not, and start from
// the controller's defaults.
SK_REGISTER(Animator) {
    RegisterComponent<Animator, Behaviour>("Animator")
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("updateMode", &Animator::updateMode);
}

}  // namespace sk
