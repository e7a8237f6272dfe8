#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationBinder.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/WrapMode.h"
#include "engine/core/Behaviour.h"

namespace sk {

// The legacy animation component: clips played by name on this object's tree, sampled in the
// animation step of every frame. Authored fields: "clip" (the default clip), "clips",
// "playAutomatically" (plays the default clip whenever the component comes alive), "wrapMode"
// (Default: each clip's own) and "useUnscaledTime" (keeps playing while the game is paused).
// Playback: a clip started in a frame shows its first pose in that frame's animation step and
// advances by the frame time from the next one; a clip that plays once holds its last pose and stops.
class Animation : public Behaviour {
public:
    std::shared_ptr<AnimationClip> clip;
    std::vector<std::shared_ptr<AnimationClip>> clips;
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;
    bool useUnscaledTime = false;

    // The default clip; false when there is none.
    bool Play();
    // Stops every other state and plays this one (a state already playing goes on where it is);
    // false, with a warning, for a name this component does not hold.
    bool Play(const std::string& stateName);
    // Stops playback and rewinds; the objects keep the pose they have.
    void Stop();
    void Stop(const std::string& stateName);
    bool IsPlaying(const std::string& stateName) const;
    bool isPlaying() const;
    // Poses the objects as the playing states stand now, at once (no events).
    void Sample();
    void Rewind();
    void Rewind(const std::string& stateName);

    // Holds `clip` under `stateName` (replacing a state of that name).
    void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& stateName);
    void RemoveClip(const std::string& stateName);
    AnimationClip* GetClip(const std::string& stateName) const;
    AnimationState* GetState(const std::string& stateName) const;
    AnimationState* operator[](const std::string& stateName) const { return GetState(stateName); }
    int GetClipCount() const;
    const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }

    // The player's bindings to the object tree; Rebind after the tree changed.
    void Rebind() { binder_.Rebind(); }

    // One animation step (the frame loop calls it; tests may too).
    void Step(float scaledDelta, float unscaledDelta);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildStates();
    AnimationState* Find(const std::string& name) const;
    AnimationState* StateOf(const std::shared_ptr<AnimationClip>& clip);
    void PlayState(AnimationState* state);
    WrapMode ModeOf(const AnimationState& state) const;

    std::vector<std::unique_ptr<AnimationState>> states_;
    AnimationBinder binder_;
    bool built_ = false;
};

}  // namespace sk
