/*
 * Maps a running playback time to a clip time, finds the events a step passes and calls them on an
 * object. Playback time is not wrapped, so CollectEvents can tell one cycle from the next and
 * order events across them. No state is kept between calls; the caller supplies both ends of each
 * step.
 */
#include "engine/animation/ClipPlayback.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace sk {

float ClipPlayback::SampleTime(double time, float length, WrapMode mode) {
    if (length <= 0.f) return 0.f;
    const double len = length;
    switch (mode) {
        case WrapMode::Loop: {
            // fmod keeps the sign of the time, so backward playback needs the shift: -0.5 in a
            // clip of length 2 becomes 1.5.
            double r = std::fmod(time, len);
            if (r < 0) r += len;
            return static_cast<float>(r);
        }
        case WrapMode::PingPong: {
            double r = std::fmod(time, 2.0 * len);
            if (r < 0) r += 2.0 * len;
            // The second half of the cycle runs backward: with length 2, time 3 samples the clip
            // at 1.
            return static_cast<float>(r <= len ? r : 2.0 * len - r);
        }
        default:
            return static_cast<float>(std::clamp(time, 0.0, len));
    }
}

namespace {
// The start is left out unless asked for, so an event exactly where one step ends is not passed
// again when the next begins.
bool Inside(double u, double lo, double hi, bool includeLo, bool forward) {
    // forward: (lo, hi], backward: [hi, lo) — `lo` is where the step started.
    if (forward) return (u > lo || (includeLo && u == lo)) && u <= hi;
    return (u < lo || (includeLo && u == lo)) && u >= hi;
}
}  // namespace

void ClipPlayback::CollectEvents(const AnimationClip& clip, double from, double to, bool includeFrom, WrapMode mode,
                               std::vector<Passed>& out) {
    const auto& events = clip.events();
    if (events.empty()) return;
    if (from == to && !includeFrom) return;
    const bool forward = to >= from;
    const double len = clip.length();
    const std::size_t first = out.size();
    // Without repetition playback time and clip time coincide. A clip of no length also comes
    // here, as its cycle would be a zero divisor below.
    if (len <= 0.0 || (mode != WrapMode::Loop && mode != WrapMode::PingPong)) {
        for (auto& e : events)
            if (e.time <= len && Inside(e.time, from, to, includeFrom, forward)) out.push_back({e.time, &e});
    } else {
        const double cycle = mode == WrapMode::Loop ? len : 2.0 * len;
        double lo = std::min(from, to), hi = std::max(from, to);
        long long c0 = static_cast<long long>(std::floor(lo / cycle));
        long long c1 = static_cast<long long>(std::floor(hi / cycle));
        // Keeps the cycles nearest the end of the step: going from cycle 0 to 100 scans from 36,
        // going back from 100 to 0 scans 64 down to 0's side.
        if (c1 - c0 > kMaxCyclesPerStep) {
            if (forward) c0 = c1 - kMaxCyclesPerStep;
            else c1 = c0 + kMaxCyclesPerStep;
        }
        for (long long c = c0; c <= c1; ++c) {
            const double base = static_cast<double>(c) * cycle;
            for (auto& e : events) {
                if (e.time > len) continue;
                double u = base + e.time;
                if (Inside(u, from, to, includeFrom, forward)) out.push_back({u, &e});
                // An event inside the clip is met again on the way back: with length 2, one at 0.5
                // passes at 0.5 and 3.5. Events at either end are met once per cycle, at the turn.
                if (mode == WrapMode::PingPong && e.time > 0.f && e.time < len) {
                    double back = base + 2.0 * len - e.time;
                    if (Inside(back, from, to, includeFrom, forward)) out.push_back({back, &e});
                }
            }
        }
    }
    // Only the entries added by this call are sorted; earlier ones in out stay put.
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                     [forward](const Passed& a, const Passed& b) { return forward ? a.at < b.at : a.at > b.at; });
}

void ClipPlayback::Fire(SceneObject* target, const AnimationClip& clip, const AnimationEvent& event) {
    if (!target) return;
    Handle<SceneObject> object(target);
    bool received = false;
    // The handle and the component count are tested again on each pass, because a called method
    // may destroy the object or change its components.
    for (std::size_t i = 0; object && i < object->components().size(); ++i)
        if (World::CallMethod(object->components()[i].get(), event.functionName, event.arg)) received = true;
    if (!received && object)
        Log::Error("animation event \"" + event.functionName + "\" of clip \"" + clip.name() + "\" has no receiver on \"" +
                   object->name() + "\"");
}

}  // namespace sk
