#pragma once
#include <cstdint>
#include <vector>

#include "engine/animation/AnimatedProperty.h"
#include "engine/core/Object.h"

namespace sk {

class AnimationClip;
class SceneObject;

// Binds clips to the object tree of one player (a legacy animation or an animator) and mixes them:
// each frame Begin, then Accumulate every playing clip with its weight, then Apply writes each
// driven value once. Where the weights of a frame add up to less than 1, the rest of the value is
// what the object held. Bindings are made the first time a clip is used on this tree and kept until
// Rebind (or the clip's curves change); a curve whose object or component is missing is reported
// once and skipped.
class AnimationBinder {
public:
    void SetRoot(SceneObject* root);
    SceneObject* root() const { return root_.get(); }
    // Forgets every binding (after the object tree changed).
    void Rebind();

    void Begin();
    void Accumulate(const AnimationClip& clip, float time, float weight);
    void Apply();

    std::size_t boundValueCount() const { return groups_.size(); }

private:
    struct Slot {
        int group;
        int component;
        float sum;
        float weight;
    };
    struct Group {
        AnimatedProperty property;  // the value as a whole (its component is unused)
        std::vector<int> slots;
        bool touched;
    };
    struct ClipBinding {
        std::uint64_t clipId;
        std::uint64_t revision;
        std::vector<int> slotOfCurve;  // -1: not bound
    };
    const ClipBinding& BindingOf(const AnimationClip& clip);
    int SlotFor(const AnimatedProperty& p);

    Handle<SceneObject> root_;
    std::vector<Slot> slots_;
    std::vector<Group> groups_;
    std::vector<ClipBinding> clips_;
    std::vector<int> touched_;
};

}  // namespace sk
