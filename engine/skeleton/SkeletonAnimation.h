#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace sk {

class Skeleton;
class Attachment;

// How a key eases into the next: straight, held until the next key, or along a cubic Bezier through
// (0, 0), (cx1, cy1), (cx2, cy2), (1, 1) in the key interval's time and value fractions.
struct SkeletonCurve {
    enum class Kind { Linear, Stepped, Bezier } kind = Kind::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
    // The value fraction at time fraction t (0..1).
    float Evaluate(float t) const;
};

// Keys of one value track: times ascending; `values` holds `width` floats per key.
struct SkeletonKeys {
    int width = 1;
    std::vector<float> times;
    std::vector<float> values;
    std::vector<SkeletonCurve> curves;  // one per key: into the next one
    // The values at `time` (held before the first key and after the last) into out[0..width).
    void Sample(float time, float* out) const;
};

// A skeleton's named animation: its timelines and its length in seconds.
class SkeletonAnimation {
public:
    enum class BoneProperty { Rotate, Translate, Scale };
    struct BoneTimeline {
        int bone = 0;
        BoneProperty property = BoneProperty::Rotate;
        SkeletonKeys keys;  // rotate: degrees added to the setup; translate: added; scale: times the setup
    };
    struct ColorTimeline {
        int slot = 0;
        SkeletonKeys keys;  // width 4: r, g, b, a
    };
    struct AttachmentTimeline {
        int slot = 0;
        std::vector<float> times;
        std::vector<std::optional<std::string>> names;  // none: the slot shows nothing
    };
    struct DeformTimeline {
        int slot = 0;
        std::shared_ptr<const Attachment> attachment;  // the mesh whose vertices move (linked meshes follow it)
        SkeletonKeys keys;                             // width: the mesh's vertex float count
    };
    struct DrawOrderTimeline {
        std::vector<float> times;
        std::vector<std::vector<int>> orders;  // empty: the setup order
    };

    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<ColorTimeline> colors;
    std::vector<AttachmentTimeline> attachments;
    std::vector<DeformTimeline> deforms;
    DrawOrderTimeline drawOrder;

    // Poses the skeleton at `time`, mixing by `alpha` (1: the animation's pose, 0: unchanged) from what
    // the skeleton holds. Attachments and draw order are not mixed: they follow the animation when
    // `discrete` is true.
    void Apply(Skeleton& skeleton, float time, float alpha, bool discrete) const;
};

}  // namespace sk
