/*
 * Runs one playing entry per track and poses a skeleton from them. Update moves the clocks, raises
 * Complete and starts queued entries; Apply then resets bones, colours and deforms and layers the
 * tracks in index order, so a later track overrides an earlier one where both key the same value.
 * Entries are shared pointers: the track owns its current entry, which in turn owns its queue
 * through `next` and the entry it fades from through `mixingFrom`.
 */
#include "engine/skeleton/SkeletonAnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace sk {

float SkeletonTrackEntry::animationTime() const {
    const float duration = animation ? animation->duration : 0.f;
    // Returning early keeps a zero length out of fmod, which would give NaN.
    if (duration <= 0.f) return 0.f;
    if (loop) return std::fmod(trackTime, duration);
    return std::min(trackTime, duration);
}

float SkeletonTrackEntry::mixAlpha() const {
    if (!mixingFrom || mixDuration <= 0.f) return 1.f;
    return std::min(1.f, mixTime / mixDuration);
}

// Puts a new entry on the track, fading from the present one if the data gives that pair a mix
// time. Callers make sure that `track` is not negative and `animation` is not null.
std::shared_ptr<SkeletonTrackEntry> SkeletonAnimationState::Start(int track, const SkeletonAnimation* animation, bool loop) {
    auto entry = std::make_shared<SkeletonTrackEntry>();
    entry->animation = animation;
    entry->loop = loop;
    if (track >= static_cast<int>(tracks_.size())) tracks_.resize(static_cast<std::size_t>(track) + 1);
    // The reference is taken after the resize, which may move the elements.
    auto& slot = tracks_[static_cast<std::size_t>(track)];
    if (slot && slot->animation) {
        entry->mixDuration = data_->Mix(slot->animation->name, animation->name);
        if (entry->mixDuration > 0.f) {
            // If C replaces B while B still fades in from A, then A is dropped and C fades from B
            // alone. B's queue goes too, so Update restores it for entries it starts itself.
            slot->next.reset();
            slot->mixingFrom.reset();  // only one fade at a time
            entry->mixingFrom = slot;
        }
    }
    slot = entry;
    return entry;
}

SkeletonTrackEntry* SkeletonAnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    return SetAnimation(track, data_->FindAnimation(name), loop);
}

SkeletonTrackEntry* SkeletonAnimationState::SetAnimation(int track, const SkeletonAnimation* animation, bool loop) {
    if (!animation || track < 0) return nullptr;
    // The pointer belongs to the state and dangles once the state lets the entry go.
    return Start(track, animation, loop).get();
}

SkeletonTrackEntry* SkeletonAnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    const SkeletonAnimation* animation = data_->FindAnimation(name);
    if (!animation || track < 0) return nullptr;
    SkeletonTrackEntry* last = GetCurrent(track);
    if (!last) return SetAnimation(track, animation, loop);
    while (last->next) last = last->next.get();
    auto entry = std::make_shared<SkeletonTrackEntry>();
    entry->animation = animation;
    entry->loop = loop;
    // With a previous duration of 2, a delay of -0.5 starts the entry at 1.5, and 0 starts it at
    // 2. For a looping previous entry that is the end of its first pass.
    entry->delay = delay > 0.f ? delay : std::max(0.f, (last->animation ? last->animation->duration : 0.f) + delay);
    last->next = entry;
    return entry.get();
}

SkeletonTrackEntry* SkeletonAnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[static_cast<std::size_t>(track)].get();
}

void SkeletonAnimationState::ClearTrack(int track) {
    if (track >= 0 && track < static_cast<int>(tracks_.size())) tracks_[static_cast<std::size_t>(track)].reset();
}

void SkeletonAnimationState::ClearTracks() { tracks_.clear(); }

void SkeletonAnimationState::Update(float delta) {
    for (std::size_t t = 0; t < tracks_.size(); ++t) {
        // This copy keeps the entry alive if a Complete handler replaces it or clears the track.
        auto entry = tracks_[t];
        if (!entry) continue;
        const float before = entry->trackTime;
        entry->trackTime += delta;
        if (entry->mixingFrom) {
            entry->mixingFrom->trackTime += delta;
            entry->mixTime += delta;
            if (entry->mixTime >= entry->mixDuration) entry->mixingFrom.reset();
        }
        const float duration = entry->animation ? entry->animation->duration : 0.f;
        bool completed = false;
        if (duration > 0.f) {
            // A loop has ended when the count of whole passes rises: with duration 2, going from
            // 1.9 to 2.1 takes the floor from 0 to 1. A non-looping entry completes once, on the
            // step that reaches its duration.
            completed = entry->loop ? std::floor(before / duration) < std::floor(entry->trackTime / duration)
                                    : before < duration && entry->trackTime >= duration;
        } else {
            completed = before == 0.f && delta > 0.f;
        }
        if (completed) Complete.Raise(*entry);
        // The handler may have replaced the entry; a queued one starts only after the one it follows.
        if (tracks_.size() <= t || tracks_[t] != entry) continue;
        if (entry->next && entry->trackTime >= entry->next->delay) {
            // Held separately because Start resets the old entry's `next` when the two fade.
            auto next = entry->next;
            auto started = Start(static_cast<int>(t), next->animation, next->loop);
            started->next = next->next;
            // The overshoot carries over: with a delay of 2 and a track time of 2.1, the new entry
            // starts at 0.1, so queued animations do not drift with the frame rate.
            started->trackTime = entry->trackTime - next->delay;
        }
    }
}

void SkeletonAnimationState::Apply(Skeleton& skeleton) const {
    skeleton.SetBonesToSetupPose();
    for (Slot& slot : skeleton.slots()) {
        slot.color = slot.data().color;
        slot.deform.clear();
    }
    for (const auto& entry : tracks_) {
        if (!entry || !entry->animation) continue;
        const float alpha = entry->mixAlpha();
        // The old animation is laid down at full weight and the new one blended over it. With a
        // mix time of 0.1 out of 0.4, alpha is 0.25. Attachments and draw order cannot be blended,
        // so they follow the old animation below one half and the new one from there on.
        if (entry->mixingFrom && entry->mixingFrom->animation)
            entry->mixingFrom->animation->Apply(skeleton, entry->mixingFrom->animationTime(), 1.f, alpha < 0.5f);
        entry->animation->Apply(skeleton, entry->animationTime(), alpha, alpha >= 0.5f);
    }
}

}  // namespace sk
