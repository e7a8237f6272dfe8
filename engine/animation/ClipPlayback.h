#pragma once
#include <vector>

#include "engine/animation/WrapMode.h"

namespace sk {

class AnimationClip;
class SceneObject;
struct AnimationEvent;

// Where playback of a clip stands and which of its events a step passes, for every player.
class ClipPlayback {
public:
    // The clip time to sample for a playback time (which runs on past the length while looping).
    static float SampleTime(double time, float length, WrapMode mode);

    struct Passed {
        double at;  // playback time at which it was passed
        const AnimationEvent* event;
    };
    // Appends, in playback order, the events passed going from `from` to `to` (either direction),
    // `from` itself included when `includeFrom` (the first step after starting).
    static void CollectEvents(const AnimationClip& clip, double from, double to, bool includeFrom, WrapMode mode,
                              std::vector<Passed>& out);

    // Calls the event's method on the components of `target`; an event nobody receives is logged.
    static void Fire(SceneObject* target, const AnimationClip& clip, const AnimationEvent& event);

    // Loops passed in one step at most; a longer stall skips the events of the cycles between.
    static constexpr int kMaxCyclesPerStep = 64;
};

}  // namespace sk
