#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace sk {

class Skeleton;
class SkeletonAnimation;
struct SkeletonData;

// One animation playing on a track: its own clock, and the entry it is fading in from.
class SkeletonTrackEntry {
public:
    const SkeletonAnimation* animation = nullptr;
    bool loop = false;
    float trackTime = 0;  // seconds since it started
    float delay = 0;      // queued entries: track time of the entry before at which this one starts
    float mixDuration = 0, mixTime = 0;
    std::shared_ptr<SkeletonTrackEntry> mixingFrom;
    std::shared_ptr<SkeletonTrackEntry> next;

    // Where in the animation it is: looping entries wrap, others stop at the end.
    float animationTime() const;
    // The weight of this entry over the one it mixes from (1 when not mixing).
    float mixAlpha() const;
};

// Plays animations on tracks (the game uses track 0), cross-fading for the data's mix time when one
// replaces another. `Complete` is raised each time an entry reaches its end (every loop for looping ones).
class SkeletonAnimationState {
public:
    explicit SkeletonAnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

    // Null (and nothing changes) when the data has no such animation.
    SkeletonTrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    SkeletonTrackEntry* SetAnimation(int track, const SkeletonAnimation* animation, bool loop);
    // Starts after the current entry: `delay` seconds into it, or, when 0 or less, that many seconds
    // before its end.
    SkeletonTrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay);
    SkeletonTrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    void Update(float deltaSeconds);
    // Poses the skeleton from its setup bones, slot colours and deforms; attachments and draw order
    // change only where an animation keys them.
    void Apply(Skeleton& skeleton) const;

    Event<SkeletonTrackEntry&> Complete;

private:
    std::shared_ptr<SkeletonTrackEntry> Start(int track, const SkeletonAnimation* animation, bool loop);
    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::shared_ptr<SkeletonTrackEntry>> tracks_;
};

}  // namespace sk
