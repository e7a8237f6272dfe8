/*
 * Turns the authored clips into named playback states, runs their clocks and poses the object tree
 * from the enabled ones. The play and stop methods only change flags and times on the states;
 * objects move when Step or Sample mixes the enabled states through the shared binder. Step also
 * advances time and fires clip events, while Sample leaves both alone. States are built once, on
 * waking or on the first call that needs them, and are owned here, so a state pointer handed out
 * lasts until its state is removed.
 */
#include "engine/animation/Animation.h"

#include <algorithm>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/ClipPlayback.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace sk {

void Animation::Awake() { BuildStates(); }

void Animation::OnEnable() {
    AnimationSystem::Add(this);
    if (playAutomatically && clip) Play();
}

void Animation::OnDisable() { AnimationSystem::Remove(this); }

// Runs its body once, whoever calls first: Awake, a Play or AddClip. Later edits to the authored
// list therefore make no states; AddClip is the way to add a clip after this point.
void Animation::BuildStates() {
    if (built_) return;
    built_ = true;
    for (auto& c : clips)
        if (c) StateOf(c);
    // The default clip need not be in the list. If it is, StateOf finds the state made above and
    // no second one appears.
    if (clip) StateOf(clip);
}

AnimationState* Animation::Find(const std::string& name) const {
    for (auto& s : states_)
        if (s->name() == name) return s.get();
    return nullptr;
}

// Looks by clip first, because AddClip can hold a clip under a name that is not its own. Failing
// that, a state that already has the clip's name is returned with the clip it holds, so names stay
// unique among the states.
AnimationState* Animation::StateOf(const std::shared_ptr<AnimationClip>& c) {
    for (auto& s : states_)
        if (s->sharedClip() == c) return s.get();
    if (AnimationState* named = Find(c->name())) return named;
    states_.push_back(std::make_unique<AnimationState>(c->name(), c));
    return states_.back().get();
}

// The first setting that is not Default wins, in the order state, component, clip; Once is the
// last resort. With state and component on Default and a clip set to Loop, the result is Loop.
WrapMode Animation::ModeOf(const AnimationState& state) const {
    WrapMode m = state.wrapMode;
    if (m == WrapMode::Default) m = wrapMode;
    if (m == WrapMode::Default && state.clip()) m = state.clip()->wrapMode();
    return m == WrapMode::Default ? WrapMode::Once : m;
}

bool Animation::Play() {
    BuildStates();
    if (!clip) return false;
    PlayState(StateOf(clip));
    return true;
}

bool Animation::Play(const std::string& stateName) {
    BuildStates();
    AnimationState* s = Find(stateName);
    if (!s) {
        Log::Warning("animation state \"" + stateName + "\" cannot be played: \"" + (sceneObject() ? sceneObject()->name() : std::string()) +
                     "\" has no such clip");
        return false;
    }
    PlayState(s);
    return true;
}

// Expects a state from states_, never null. The others are rewound as well as disabled, so they
// start from the beginning if they are enabled again.
void Animation::PlayState(AnimationState* state) {
    for (auto& s : states_)
        if (s.get() != state && s->enabled) {
            s->enabled = false;
            s->time = 0.0;
        }
    // A state already playing keeps its time, which makes it harmless to call Play every frame.
    if (!state->enabled) {
        state->enabled = true;
        // Backward playback starts at the end: speed -1 on a clip of 2 seconds begins at time 2
        // and runs down to 0.
        state->time = state->speed < 0.f ? state->length() : 0.0;
        // Tells the next Step to show this start time before any time is added.
        state->fresh_ = true;
    }
}

void Animation::Stop() {
    for (auto& s : states_) {
        s->enabled = false;
        s->time = 0.0;
    }
}

void Animation::Stop(const std::string& stateName) {
    if (AnimationState* s = Find(stateName)) {
        s->enabled = false;
        s->time = 0.0;
    }
}

bool Animation::IsPlaying(const std::string& stateName) const {
    AnimationState* s = Find(stateName);
    return s && s->enabled;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

void Animation::Rewind() {
    for (auto& s : states_) s->time = 0.0;
}

void Animation::Rewind(const std::string& stateName) {
    if (AnimationState* s = Find(stateName)) s->time = 0.0;
}

// Uses the same mix as Step but leaves time and the fresh mark as they are, so a state sampled
// right after Play still shows its first pose in the next Step.
void Animation::Sample() {
    binder_.SetRoot(sceneObject());
    binder_.Begin();
    for (auto& s : states_)
        if (s->enabled && s->clip())
            binder_.Accumulate(*s->clip(), ClipPlayback::SampleTime(s->time, s->length(), ModeOf(*s)), s->weight);
    binder_.Apply();
}

void Animation::AddClip(std::shared_ptr<AnimationClip> newClip, const std::string& stateName) {
    if (!newClip) return;
    // Authored states must exist before the name is looked up, or a clash with one of them would
    // go unseen.
    BuildStates();
    if (AnimationState* s = Find(stateName)) {
        // The same clip under the same name is left alone, so its time and playback go on. A
        // different clip gets a new state, and the old state is destroyed with its settings.
        if (s->sharedClip() == newClip) return;
        RemoveClip(stateName);
    }
    states_.push_back(std::make_unique<AnimationState>(stateName, newClip));
    // Kept in the authored list too, so a copy of this object holds the clip as well.
    if (std::find(clips.begin(), clips.end(), newClip) == clips.end()) clips.push_back(newClip);
}

void Animation::RemoveClip(const std::string& stateName) {
    auto it = std::find_if(states_.begin(), states_.end(), [&](const auto& s) { return s->name() == stateName; });
    if (it == states_.end()) return;
    // Holds the clip past the erase below, which destroys the state and with it any pointer a
    // caller got from GetState.
    std::shared_ptr<AnimationClip> removed = (*it)->sharedClip();
    states_.erase(it);
    // One clip can be held under several names. It leaves the authored list when its last state
    // goes; the default clip field is not touched.
    bool stillUsed = std::any_of(states_.begin(), states_.end(), [&](const auto& s) { return s->sharedClip() == removed; });
    if (!stillUsed) clips.erase(std::remove(clips.begin(), clips.end(), removed), clips.end());
}

AnimationClip* Animation::GetClip(const std::string& stateName) const {
    AnimationState* s = Find(stateName);
    // Once the states are built they alone answer, so a removed clip is not found again through
    // the authored fields.
    if (!s && !built_) {
        // Asked before the component woke: the authored clips answer.
        for (auto& c : clips)
            if (c && c->name() == stateName) return c.get();
        if (clip && clip->name() == stateName) return clip.get();
    }
    return s ? s->clip() : nullptr;
}

AnimationState* Animation::GetState(const std::string& stateName) const { return Find(stateName); }

int Animation::GetClipCount() const { return static_cast<int>(states_.size()); }

// Works in three stages: advance and accumulate every enabled state, write the mixed pose, then
// fire the collected events. Handlers thus see the finished pose of this step and cannot disturb
// the loop over states_.
void Animation::Step(float scaledDelta, float unscaledDelta) {
    const float dt = useUnscaledTime ? unscaledDelta : scaledDelta;
    binder_.SetRoot(sceneObject());
    binder_.Begin();
    std::vector<ClipPlayback::Passed> passed;
    std::vector<std::pair<std::shared_ptr<AnimationClip>, AnimationEvent>> due;  // copies: handlers may change clips
    for (auto& sp : states_) {
        AnimationState& s = *sp;
        if (!s.enabled || !s.clip()) continue;
        const WrapMode mode = ModeOf(s);
        const float len = s.length();
        const double from = s.time;
        const bool first = s.fresh_;
        s.fresh_ = false;
        if (!first) s.time += static_cast<double>(dt) * s.speed;
        bool finished = false;
        // Only Once ends by itself, at the end that lies in the direction of play; speed 0 counts
        // as forward. With length 1, time 0.95 and a delta of 0.1 at speed 1, time becomes 1.05
        // and the state finishes.
        if (mode == WrapMode::Once) finished = s.speed >= 0.f ? s.time >= len : s.time <= 0.0;
        // The list grows across states, so only entries from this index on belong to the current
        // clip.
        const std::size_t before = passed.size();
        ClipPlayback::CollectEvents(*s.clip(), from, s.time, first, mode, passed);
        for (std::size_t i = before; i < passed.size(); ++i) due.emplace_back(s.sharedClip(), *passed[i].event);
        binder_.Accumulate(*s.clip(), ClipPlayback::SampleTime(s.time, len, mode), s.weight);
        // The reset comes after Accumulate, so the final pose is still mixed in. Later steps skip
        // the state and the objects keep that pose.
        if (finished) {
            s.enabled = false;
            s.time = 0.0;
        }
    }
    binder_.Apply();
    if (due.empty()) return;
    // A handler may destroy this component. The handle is tested before each call, so the loop
    // ends before sceneObject() is used on a dead object.
    Handle<Animation> self(this);
    for (std::size_t i = 0; i < due.size() && self; ++i) ClipPlayback::Fire(sceneObject(), *due[i].first, due[i].second);
}

SK_REGISTER(Animation) {
    RegisterComponent<Animation, Behaviour>("Animation")
        .Field("clip", &Animation::clip)
        .Field("clips", &Animation::clips)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("wrapMode", &Animation::wrapMode)
        .Field("useUnscaledTime", &Animation::useUnscaledTime);
}

}  // namespace sk
