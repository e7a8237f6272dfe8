/*
 * Resolves the curves of each clip to slots, one for each driven float, and groups the slots that
 * are parts of one value. Accumulate adds weighted samples to the slots, and Apply reads each
 * touched value, mixes its parts and writes it back whole. Clip bindings, slots and groups refer
 * to each other by index, so they are dropped together.
 */
#include "engine/animation/AnimationBinder.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace sk {

void AnimationBinder::SetRoot(SceneObject* root) {
    // Players call this on every step; an unchanged root must keep its bindings.
    if (root_.get() == root) return;
    root_ = Handle<SceneObject>(root);
    Rebind();
}

void AnimationBinder::Rebind() {
    slots_.clear();
    groups_.clear();
    clips_.clear();
    touched_.clear();
}

// Curves of different clips that drive the same part share a slot, which is how their weights
// meet. "position.x" and "position.y" of one object get two slots in one group.
int AnimationBinder::SlotFor(const AnimatedProperty& p) {
    int group = -1;
    for (std::size_t g = 0; g < groups_.size(); ++g)
        if (groups_[g].property.SameValue(p)) {
            group = static_cast<int>(g);
            break;
        }
    if (group < 0) {
        group = static_cast<int>(groups_.size());
        groups_.push_back({p, {}, false});
    }
    for (int s : groups_[group].slots)
        if (slots_[s].component == p.component()) return s;
    int slot = static_cast<int>(slots_.size());
    slots_.push_back({group, p.component(), 0.f, 0.f});
    groups_[group].slots.push_back(slot);
    return slot;
}

// The reference points into clips_ and holds until another clip is bound or Rebind runs.
const AnimationBinder::ClipBinding& AnimationBinder::BindingOf(const AnimationClip& clip) {
    ClipBinding* b = nullptr;
    for (auto& existing : clips_)
        if (existing.clipId == clip.instanceId()) {
            if (existing.revision == clip.revision()) return existing;
            b = &existing;  // the clip's curves changed: bind it afresh
            break;
        }
    if (!b) {
        clips_.push_back({clip.instanceId(), 0, {}});
        b = &clips_.back();
    }
    b->revision = clip.revision();
    b->slotOfCurve.clear();
    b->slotOfCurve.reserve(clip.curves().size());
    for (auto& c : clip.curves()) {
        AnimatedProperty p;
        std::string error;
        if (AnimatedProperty::Bind(root_.get(), c.path, c.type, c.property, p, error)) {
            b->slotOfCurve.push_back(SlotFor(p));
        } else {
            // The -1 keeps this list in step with the clip's curves, which Accumulate walks by the
            // same index.
            b->slotOfCurve.push_back(-1);
            Log::Warning("animation clip \"" + clip.name() + "\" on \"" + (root_ ? root_->name() : std::string("?")) +
                         "\": " + c.type + "." + c.property + " not animated: " + error);
        }
    }
    return *b;
}

// Clears the groups used in the last round and no others, so the cost follows what was animated.
void AnimationBinder::Begin() {
    for (int g : touched_) {
        groups_[g].touched = false;
        for (int s : groups_[g].slots) {
            slots_[s].sum = 0.f;
            slots_[s].weight = 0.f;
        }
    }
    touched_.clear();
}

void AnimationBinder::Accumulate(const AnimationClip& clip, float time, float weight) {
    if (weight <= 0.f || !root_) return;
    const ClipBinding& b = BindingOf(clip);
    const auto& curves = clip.curves();
    for (std::size_t i = 0; i < curves.size() && i < b.slotOfCurve.size(); ++i) {
        int s = b.slotOfCurve[i];
        if (s < 0) continue;
        Slot& slot = slots_[s];
        slot.sum += curves[i].curve.Evaluate(time) * weight;
        slot.weight += weight;
        Group& g = groups_[slot.group];
        if (!g.touched) {
            g.touched = true;
            touched_.push_back(slot.group);
        }
    }
}

void AnimationBinder::Apply() {
    for (int gi : touched_) {
        Group& g = groups_[gi];
        if (!g.property.alive()) continue;
        float value[4];
        // Write takes all the floats, so parts without a weight this round must carry the value
        // held now.
        g.property.Read(value);
        for (int s : g.slots) {
            const Slot& slot = slots_[s];
            if (slot.weight <= 0.f) continue;
            float& v = value[slot.component];
            // Weights of 1 or more are averaged and the held value drops out: 2 and 4, each at
            // weight 1, give 6 / 2 = 3.
            if (slot.weight >= 1.f) {
                v = slot.sum / slot.weight;
                continue;
            }
            if (g.property.isAngle()) {
                // Mix with the turn of the held angle nearest to the animated one (350 is -10 here).
                const float animated = slot.sum / slot.weight;
                // Held 350, animated 10, weight 0.5: the difference 340 becomes -20, v becomes
                // -10, and the mix below gives -10 * 0.5 + 5 = 0, the short way round.
                float d = std::fmod(v - animated, 360.f);
                if (d > 180.f) d -= 360.f;
                if (d < -180.f) d += 360.f;
                v = animated + d;
            }
            // The sum already carries the weight: held 4 and animated 10 at 0.25 give 4 * 0.75 +
            // 2.5 = 5.5.
            v = v * (1.f - slot.weight) + slot.sum;
        }
        g.property.Write(value);
    }
}

}  // namespace sk
