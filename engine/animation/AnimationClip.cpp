/*
 * Holds a clip's curves and events and keeps two derived values current: the keyed length and the
 * revision. Every curve edit goes through CurvesChanged, which renews both; event edits only
 * measure again, since binders depend on the curves alone. Sampling goes through a binder, the
 * same way players pose their objects.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

#include "engine/animation/AnimationBinder.h"
#include "engine/core/FieldCodec.h"

namespace sk {
namespace {
// One counter serves all clips, so no number is handed out twice. It starts at 1, which sets it
// apart from the 0 of a clip whose curves were never set.
std::uint64_t NextRevision() {
    static std::uint64_t next = 1;
    return next++;
}
}  // namespace

std::shared_ptr<Resource> AnimationClip::LoadResource(const std::string& path, const std::type_info& requested) {
    auto loaded = SettingsAsset::LoadResource(path, requested);
    // The cast yields null for a failed load or another asset type, and the result is then
    // returned untouched. An authored name wins; otherwise "props/Chest" gives "Chest".
    if (auto clip = std::dynamic_pointer_cast<AnimationClip>(loaded); clip && clip->name_.empty()) {
        auto slash = path.find_last_of('/');
        clip->name_ = slash == std::string::npos ? path : path.substr(slash + 1);
    }
    return loaded;
}

std::shared_ptr<AnimationClip> AnimationClip::Create(std::string name) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name_ = std::move(name);
    clip->CurvesChanged();
    return clip;
}

// Path, type and property together identify a curve, so this call never makes a second one for the
// same value. The revision moves on even if an empty curve found nothing to remove.
void AnimationClip::SetCurve(const std::string& path, const std::string& type, const std::string& property,
                             AnimationCurve curve) {
    auto it = std::find_if(curves_.begin(), curves_.end(), [&](const AnimationClipCurve& c) {
        return c.path == path && c.type == type && c.property == property;
    });
    if (curve.keys().empty()) {
        if (it != curves_.end()) curves_.erase(it);
    } else if (it != curves_.end()) {
        it->curve = std::move(curve);
    } else {
        curves_.push_back({path, type, property, std::move(curve)});
    }
    CurvesChanged();
}

void AnimationClip::ClearCurves() {
    curves_.clear();
    CurvesChanged();
}

void AnimationClip::SetCurves(std::vector<AnimationClipCurve> curves) {
    curves_ = std::move(curves);
    CurvesChanged();
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // The upper bound places an event after those with the same time, so equal times keep the
    // order in which they were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
    Measure();
}

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
    events_ = std::move(events);
    // Must be stable, so that events at one time stay in the order given.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    Measure();
}

void AnimationClip::CurvesChanged() {
    revision_ = NextRevision();
    Measure();
}

// Takes the latest curve end or event time, never below 0. Curves ending at 1 and 1.5 with an
// event at 2 give 2.
void AnimationClip::Measure() {
    float end = 0.f;
    for (auto& c : curves_) end = std::max(end, c.curve.lastTime());
    for (auto& e : events_) end = std::max(end, e.time);
    keyedLength_ = end;
}

// The binder lives for this call only, so the curves are bound afresh each time. Weight 1 replaces
// the held values entirely.
void AnimationClip::SampleAnimation(SceneObject* root, float time) const {
    AnimationBinder binder;
    binder.SetRoot(root);
    binder.Begin();
    binder.Accumulate(*this, std::clamp(time, 0.f, length()), 1.f);
    binder.Apply();
}

// Runs after reading, because SetCurves takes a list as it comes. Each curve is compared with
// those before it, so a pair is reported once.
void AnimationClip::Validate(ReadContext& ctx) {
    for (std::size_t i = 0; i < curves_.size(); ++i)
        for (std::size_t k = 0; k < i; ++k)
            if (curves_[i].path == curves_[k].path && curves_[i].type == curves_[k].type &&
                curves_[i].property == curves_[k].property) {
                ReadContext::PathScope scope(ctx, "curves");
                ctx.Error("two curves drive \"" + curves_[i].path + "\" " + curves_[i].type + "." + curves_[i].property);
            }
}

SK_REGISTER(AnimationClip) {
    RegisterAsset<AnimationClip, SettingsAsset>("AnimationClip")
        .Property("name", &AnimationClip::name, &AnimationClip::SetName)
        .Property("length", &AnimationClip::length, &AnimationClip::SetLength)
        .Property("frameRate", &AnimationClip::frameRate, &AnimationClip::SetFrameRate)
        .Property("wrapMode", &AnimationClip::wrapMode, &AnimationClip::SetWrapMode)
        .Property("curves", &AnimationClip::curves, &AnimationClip::SetCurves)
        .Property("events", &AnimationClip::events, &AnimationClip::SetEvents)
        .AfterRead(&AnimationClip::Validate);
}

}  // namespace sk
