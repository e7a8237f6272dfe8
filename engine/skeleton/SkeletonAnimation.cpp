/*
 * Samples keyed tracks at a time and blends the result into a skeleton's local pose. Apply asks
 * SkeletonKeys::Sample for each track's values; Sample finds the surrounding keys and lets the
 * earlier key's curve bend the time fraction between them. Bones, colours and deforms move from
 * their present value toward the sampled one by `alpha`, so the result depends on what the
 * skeleton held before. World transforms are not touched here.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace sk {

float SkeletonCurve::Evaluate(float t) const {
    switch (kind) {
        case Kind::Linear:
            return t;
        case Kind::Stepped:
            return t >= 1.f ? 1.f : 0.f;
        case Kind::Bezier:
            break;
    }
    // x(s) is monotonic for control points inside 0..1: find s with x(s) = t by bisection, then y(s).
    auto bez = [](float p1, float p2, float s) {
        const float r = 1.f - s;
        return 3.f * r * r * s * p1 + 3.f * r * s * s * p2 + s * s * s;
    };
    // Each step halves the interval, so 32 steps reach the limit of float precision. With control
    // points (0, 1) and (1, 1) and t = 0.5, x(s) = 0.5 at s = 0.5, and the result is y = 0.375 +
    // 0.375 + 0.125 = 0.875.
    float lo = 0.f, hi = 1.f, s = t;
    for (int i = 0; i < 32; ++i) {
        s = (lo + hi) * 0.5f;
        if (bez(cx1, cx2, s) < t) lo = s;
        else hi = s;
    }
    return bez(cy1, cy2, s);
}

void SkeletonKeys::Sample(float time, float* out) const {
    const std::size_t n = times.size();
    const std::size_t w = static_cast<std::size_t>(width);
    if (n == 0) return;
    if (time <= times.front() || n == 1) {
        std::copy_n(values.begin(), w, out);
        return;
    }
    if (time >= times.back()) {
        std::copy_n(values.begin() + static_cast<std::ptrdiff_t>((n - 1) * w), w, out);
        return;
    }
    // upper_bound finds the first key after `time`, so of several inner keys with the same time
    // the last one counts, which lets a track jump. With times 0, 1, 3 and time 1.5, next is 2,
    // key is 1 and the linear fraction is 0.5 / 2 = 0.25.
    const std::size_t next = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    const std::size_t key = next - 1;
    const float span = times[next] - times[key];
    const float fraction = curves[key].Evaluate(span > 0.f ? (time - times[key]) / span : 1.f);
    for (std::size_t i = 0; i < w; ++i) {
        const float a = values[key * w + i], b = values[next * w + i];
        out[i] = a + (b - a) * fraction;
    }
}

namespace {

// The key in force at `time`: the last at or before it; -1 before the first.
int KeyAt(const std::vector<float>& times, float time) {
    // With times 0, 0.5, 1 and time 0.7, upper_bound gives index 2, so key 1 is in force.
    return static_cast<int>(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
}

float ShortestTurn(float from, float to) {
    // fmod keeps the sign, leaving d between -360 and 360, and one correction brings it into
    // -180..180. From 350 to 10, d is -340 and becomes 20, so the bone turns 20 degrees forward,
    // not 340 back.
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    return d;
}

}  // namespace

void SkeletonAnimation::Apply(Skeleton& skeleton, float time, float alpha, bool discrete) const {
    auto& skeletonBones = skeleton.bones();
    auto& slots = skeleton.slots();
    for (const BoneTimeline& t : bones) {
        Bone& bone = skeletonBones[static_cast<std::size_t>(t.bone)];
        const BoneData& setup = bone.data();
        float v[2] = {0, 0};
        t.keys.Sample(time, v);
        switch (t.property) {
            case BoneProperty::Rotate:
                // At alpha 1 the bone ends at the keyed direction, though its number may differ by
                // whole turns: from 0 toward 270 it goes to -90.
                bone.rotation += ShortestTurn(bone.rotation, setup.rotation + v[0]) * alpha;
                break;
            case BoneProperty::Translate:
                bone.x += (setup.x + v[0] - bone.x) * alpha;
                bone.y += (setup.y + v[1] - bone.y) * alpha;
                break;
            case BoneProperty::Scale:
                // Scale keys are factors on the setup scale, so a key of 1 means the setup size
                // whatever that is.
                bone.scaleX += (setup.scaleX * v[0] - bone.scaleX) * alpha;
                bone.scaleY += (setup.scaleY * v[1] - bone.scaleY) * alpha;
                break;
        }
    }
    for (const ColorTimeline& t : colors) {
        Slot& slot = slots[static_cast<std::size_t>(t.slot)];
        float c[4];
        t.keys.Sample(time, c);
        slot.color = {slot.color.r + (c[0] - slot.color.r) * alpha, slot.color.g + (c[1] - slot.color.g) * alpha,
                      slot.color.b + (c[2] - slot.color.b) * alpha, slot.color.a + (c[3] - slot.color.a) * alpha};
    }
    for (const DeformTimeline& t : deforms) {
        Slot& slot = slots[static_cast<std::size_t>(t.slot)];
        auto* mesh = dynamic_cast<const MeshAttachment*>(slot.attachment().get());
        // A linked mesh moves with the keys of the mesh whose geometry it shares.
        if (!mesh || (&mesh->geometry() != t.attachment.get())) continue;
        const std::size_t w = static_cast<std::size_t>(t.keys.width);
        std::vector<float> sampled(w);
        t.keys.Sample(time, sampled.data());
        // A deform of another size belongs to other geometry or was cleared; blending then starts
        // from zero offsets, the undeformed mesh.
        if (slot.deform.size() != w) slot.deform.assign(w, 0.f);
        for (std::size_t i = 0; i < w; ++i) slot.deform[i] += (sampled[i] - slot.deform[i]) * alpha;
    }
    if (!discrete) return;
    for (const AttachmentTimeline& t : attachments) {
        const int key = KeyAt(t.times, time);
        // Before the first key the slot keeps what it shows; the same holds for the draw order
        // below.
        if (key < 0) continue;
        const auto& name = t.names[static_cast<std::size_t>(key)];
        Slot& slot = slots[static_cast<std::size_t>(t.slot)];
        slot.SetAttachment(name ? skeleton.GetAttachment(t.slot, *name) : nullptr);
    }
    if (const int key = KeyAt(drawOrder.times, time); key >= 0) {
        const auto& order = drawOrder.orders[static_cast<std::size_t>(key)];
        if (order.empty()) {
            for (std::size_t i = 0; i < skeleton.drawOrder.size(); ++i) skeleton.drawOrder[i] = static_cast<int>(i);
        } else {
            skeleton.drawOrder = order;
        }
    }
}

}  // namespace sk
