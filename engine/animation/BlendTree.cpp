/*
 * Works out how much each child of a blend tree contributes for a parameter value. Weights relies
 * on rising thresholds, which Validate establishes by sorting after the tree is read.
 */
#include "engine/animation/BlendTree.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"

namespace sk {

// Resizes out to one entry per child and drops its old contents. With thresholds 0, 1 and 3, a
// value of 1.5 gives weights 0, 0.75 and 0.25.
void BlendTree::Weights(float value, std::vector<float>& out) const {
    const std::size_t n = children.size();
    out.assign(n, 0.f);
    if (n == 0) return;
    if (value <= children.front().threshold) {
        out.front() = 1.f;
        return;
    }
    if (value >= children.back().threshold) {
        out.back() = 1.f;
        return;
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const float a = children[i].threshold, b = children[i + 1].threshold;
        if (value >= a && value <= b) {
            // Equal neighbouring thresholds would divide by zero.
            const float f = b > a ? (value - a) / (b - a) : 0.f;
            out[i] = 1.f - f;
            out[i + 1] = f;
            return;
        }
    }
}

void BlendTree::Validate(ReadContext& ctx) {
    if (parameter.empty()) ctx.Error("a blend tree needs a \"parameter\"");
    if (children.empty()) ctx.Error("a blend tree needs children");
    for (std::size_t i = 0; i < children.size(); ++i)
        if (!children[i].clip) ctx.Error("blend tree child " + std::to_string(i) + " has no clip");
    // Sorting comes after the clip check so that its errors name children by authored position.
    // Children with equal thresholds keep their authored order.
    std::stable_sort(children.begin(), children.end(),
                     [](const BlendTreeChild& a, const BlendTreeChild& b) { return a.threshold < b.threshold; });
}

SK_REGISTER(BlendTreeChild) {
    RegisterRecord<BlendTreeChild>("BlendTreeChild")
        .Field("clip", &BlendTreeChild::clip)
        .Field("threshold", &BlendTreeChild::threshold);
}

SK_REGISTER(BlendTree) {
    RegisterRecord<BlendTree>("BlendTree")
        .Field("parameter", &BlendTree::parameter)
        .Field("children", &BlendTree::children)
        .AfterRead(&BlendTree::Validate);
}

}  // namespace sk
