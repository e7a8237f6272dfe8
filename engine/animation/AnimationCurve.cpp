/*
 * Evaluates keyframed curves and converts them to and from JSON. All lookups are binary searches
 * over keys_, so SetKeys, AddKey and MoveKey keep the times strictly rising. Evaluate first brings
 * the time into the keyed range by the wrap modes, then EvaluateInside interpolates one segment.
 * The JSON reader reports bad keys, leaves them out and passes the rest through SetKeys.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace sk {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0.f, 0.f}, {timeEnd, value, 0.f, 0.f}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below, so a single key with the start value stands for the
    // curve.
    if (timeStart == timeEnd) return AnimationCurve({{timeStart, valueStart, 0.f, 0.f}});
    // With this slope at both facing tangents the cubic becomes a straight line: from (0, 0) to
    // (2, 4) the slope is 2.
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({{timeStart, valueStart, 0.f, slope}, {timeEnd, valueEnd, slope, 0.f}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({{timeStart, valueStart, 0.f, 0.f}});
    return AnimationCurve({{timeStart, valueStart, 0.f, 0.f}, {timeEnd, valueEnd, 0.f, 0.f}});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // A stable sort lets "first" below mean first in the order given. Strictly rising times also
    // keep the segment length in EvaluateInside above zero.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // Two keys at one time leave the curve undefined there: the first one counts.
    keys.erase(std::unique(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
               keys.end());
    keys_ = std::move(keys);
}

// Returns the index of the new key, or -1 with the curve unchanged when a key already has that
// time.
int AnimationCurve::AddKey(Keyframe key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::MoveKey(int index, Keyframe key) {
    if (index < 0 || index >= length()) return -1;
    // Taken out first, so that a key keeping its own time does not collide with itself. The index
    // can change: with keys at 0, 1 and 2, moving key 0 to 1.5 returns 1. Moving it to 2 also
    // returns 1, but replaces the key there and leaves two keys.
    keys_.erase(keys_.begin() + index);
    int placed = AddKey(key);
    if (placed < 0) {
        // Another key already sits at the new time: this one takes its place.
        auto at = std::find_if(keys_.begin(), keys_.end(), [&](const Keyframe& k) { return k.time == key.time; });
        *at = key;
        placed = static_cast<int>(at - keys_.begin());
    }
    return placed;
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.f;
    // NaN would fail every range test below, so it is answered with the first value, like a curve
    // of one key.
    if (keys_.size() == 1 || std::isnan(time)) return keys_.front().value;
    const float start = keys_.front().time, end = keys_.back().time, span = end - start;
    if (time < start || time > end) {
        WrapMode mode = time < start ? preWrapMode : postWrapMode;
        // The offset from the first key is wrapped, not the time itself, because keys need not
        // begin at 0. At least two keys are left here, so the span is above zero.
        if (mode == WrapMode::Loop) time = start + Mathf::Repeat(time - start, span);
        else if (mode == WrapMode::PingPong) time = start + Mathf::PingPong(time - start, span);
        else return time < start ? keys_.front().value : keys_.back().value;
    }
    return EvaluateInside(time);
}

// A time exactly on a key belongs to the segment that starts there; on the last key there is none,
// and its value is returned.
float AnimationCurve::EvaluateInside(float time) const {
    // The segment [k0, k1] holding `time`.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    if (next == keys_.end()) return keys_.back().value;
    if (next == keys_.begin()) return keys_.front().value;
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    // An infinite tangent on either side makes a step: the segment holds the value of k0 until the
    // time of k1. The formula below could not give a finite result from it.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    // Tangents are slopes per unit of time while s runs from 0 to 1, so they are scaled by the
    // segment length.
    const float m0 = k0.outTangent * dt, m1 = k1.inTangent * dt;
    // Cubic Hermite interpolation. Values 0 and 10 with flat tangents give 1.5625 at s = 0.25 and
    // 5 at s = 0.5, which is the ease in and out.
    return (2.f * s3 - 3.f * s2 + 1.f) * k0.value + (s3 - 2.f * s2 + s) * m0 + (-2.f * s3 + 3.f * s2) * k1.value +
           (s3 - s2) * m1;
}

// ---------------------------------------------------------------- JSON

namespace {

// JSON has no number for infinity, so steps are spelled as strings. On false, the caller's tangent
// is left as it was.
bool ReadTangent(const Json& j, float& out) {
    if (j.is_number()) {
        out = j.get<float>();
        return true;
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s == "Infinity" || s == "inf") { out = AnimationCurve::kStep; return true; }
        if (s == "-Infinity" || s == "-inf") { out = -AnimationCurve::kStep; return true; }
    }
    return false;
}

Json WriteTangent(float v) {
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // NaN has no JSON form either and is written as 0.
    return std::isfinite(v) ? Json(v) : Json(0.0);
}

bool ReadKey(const Json& j, Keyframe& k, ReadContext& ctx) {
    if (j.is_array()) {
        // The size is settled before any element is indexed. With two elements the tangents keep
        // the defaults of Keyframe.
        if (j.size() != 2 && j.size() != 4) {
            ctx.Error("a key is [time, value] or [time, value, inTangent, outTangent]");
            return false;
        }
        if (!j[0].is_number() || !j[1].is_number() ||
            (j.size() == 4 && (!ReadTangent(j[2], k.inTangent) || !ReadTangent(j[3], k.outTangent)))) {
            ctx.Error("a key holds numbers (a tangent may be \"Infinity\")");
            return false;
        }
        k.time = j[0].get<float>();
        k.value = j[1].get<float>();
        return true;
    }
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            bool ok = false;
            if (key == "time" && it->is_number()) { k.time = it->get<float>(); ok = true; }
            else if (key == "value" && it->is_number()) { k.value = it->get<float>(); ok = true; }
            else if (key == "inTangent") ok = ReadTangent(*it, k.inTangent);
            else if (key == "outTangent") ok = ReadTangent(*it, k.outTangent);
            else {
                ctx.Error("unknown key field \"" + key + "\" (time, value, inTangent, outTangent)");
                return false;
            }
            if (!ok) {
                ctx.Error("key field \"" + key + "\" must be a number");
                return false;
            }
        }
        // Tangents may be left out, but a key without a time or a value has no meaning.
        if (!j.contains("time") || !j.contains("value")) {
            ctx.Error("a key needs \"time\" and \"value\"");
            return false;
        }
        return true;
    }
    ctx.Error("expected a key, found " + std::string(j.type_name()));
    return false;
}

void ReadKeys(const Json& j, std::vector<Keyframe>& keys, ReadContext& ctx) {
    if (!j.is_array()) {
        ctx.Error("expected an array of keys, found " + std::string(j.type_name()));
        return;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        ReadContext::PathScope scope(ctx, std::to_string(i));
        Keyframe k;
        // A bad key is reported and skipped, so one read can show every faulty key in the array.
        if (!ReadKey(j[i], k, ctx)) continue;
        // A number may be valid JSON and still too large for a float, such as 1e39.
        if (!std::isfinite(k.time) || !std::isfinite(k.value)) {
            ctx.Error("key time and value must be finite");
            continue;
        }
        // Compares with the last key accepted, not the last one read: of times 0, 2, 1, 3 the 1 is
        // dropped and the 3 is kept.
        if (i > 0 && !keys.empty() && k.time <= keys.back().time) {
            ctx.Error("keys must be in rising time order");
            continue;
        }
        keys.push_back(k);
    }
}

}  // namespace

// Accepts null for a default curve, a bare array of keys, or an object that can also name the wrap
// modes. The result is built aside and replaces the old curve as a whole.
void FieldCodec<AnimationCurve>::Read(AnimationCurve& out, const Json& j, ReadContext& ctx) {
    std::vector<Keyframe> keys;
    AnimationCurve curve;
    if (j.is_null()) {
        out = AnimationCurve();
        return;
    }
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            ReadContext::PathScope scope(ctx, it.key());
            if (it.key() == "keys") ReadKeys(*it, keys, ctx);
            else if (it.key() == "preWrapMode") FieldCodec<WrapMode>::Read(curve.preWrapMode, *it, ctx);
            else if (it.key() == "postWrapMode") FieldCodec<WrapMode>::Read(curve.postWrapMode, *it, ctx);
            else ctx.Error("unknown curve field \"" + it.key() + "\" (keys, preWrapMode, postWrapMode)");
        }
    } else {
        ReadKeys(j, keys, ctx);
    }
    // Sets the keys only, so wrap modes read above survive.
    curve.SetKeys(std::move(keys));
    out = std::move(curve);
}

Json FieldCodec<AnimationCurve>::Write(const AnimationCurve& curve, WriteContext&) {
    Json keys = Json::array();
    for (const Keyframe& k : curve.keys())
        keys.push_back(Json::array({k.time, k.value, WriteTangent(k.inTangent), WriteTangent(k.outTangent)}));
    // The bare array cannot carry wrap modes, so it is used only when both ends are Clamp; any
    // other mode needs the object form.
    if (curve.preWrapMode == WrapMode::Clamp && curve.postWrapMode == WrapMode::Clamp) return keys;
    Json out = Json::object();
    out["keys"] = keys;
    out["preWrapMode"] = WrapModeName(curve.preWrapMode);
    out["postWrapMode"] = WrapModeName(curve.postWrapMode);
    return out;
}

}  // namespace sk
