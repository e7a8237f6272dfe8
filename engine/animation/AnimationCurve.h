#pragma once
#include <limits>
#include <vector>

#include "engine/animation/WrapMode.h"
#include "engine/core/TypeRegistry.h"

namespace sk {

// One key of a curve: its value at `time` and the slopes (value per second) arriving and leaving.
// An infinite tangent makes the segment a step: it keeps the earlier key's value.
struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;
    float outTangent = 0.f;
    constexpr bool operator==(const Keyframe&) const = default;
};

// A float over time, cubic Hermite between keys. Authored as an array of keys, each
// [time, value] or [time, value, inTangent, outTangent] or {"time", "value", "inTangent", "outTangent"}
// (a tangent may be "Infinity" for a step), or as {"keys": [...], "preWrapMode": .., "postWrapMode": ..}.
class AnimationCurve {
public:
    static constexpr float kStep = std::numeric_limits<float>::infinity();

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat at both ends: starts and stops smoothly.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(keys_.size()); }
    // Adds a key in time order; -1 (and no change) when a key already sits at that time.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.f, 0.f}); }
    // Replaces key `index` and keeps the order; the key's new index, or -1 for a bad index.
    int MoveKey(int index, Keyframe key);
    void RemoveKey(int index);

    float firstTime() const { return keys_.empty() ? 0.f : keys_.front().time; }
    float lastTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    bool operator==(const AnimationCurve& o) const {
        return keys_ == o.keys_ && preWrapMode == o.preWrapMode && postWrapMode == o.postWrapMode;
    }

private:
    float EvaluateInside(float time) const;
    std::vector<Keyframe> keys_;
};

template <>
struct FieldCodec<AnimationCurve> {
    static void Read(AnimationCurve& out, const Json& j, ReadContext& ctx);
    static Json Write(const AnimationCurve& curve, WriteContext& ctx);
};

}  // namespace sk
