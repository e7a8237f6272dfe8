#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClipCurve.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/animation/WrapMode.h"
#include "engine/core/SettingsAsset.h"

namespace sk {

class SceneObject;

// Curves on named properties of an object tree, plus events, over a length of time. Loaded from
// "Resources/<path>.json":
//   {"type": "AnimationClip", "wrapMode": "Loop", "curves": [AnimationClipCurve...],
//    "events": [AnimationEvent...]}
// optionally with "name" (else the file name), "length" (else the last key or event) and "frameRate".
// Clips are also built at run time (Create, SetCurve, AddEvent).
class AnimationClip : public SettingsAsset {
public:
    static std::shared_ptr<Resource> LoadResource(const std::string& path, const std::type_info& requested);
    static std::shared_ptr<AnimationClip> Create(std::string name = {});

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Seconds: the authored length, or the time of the last key or event.
    float length() const { return authoredLength_ > 0.f ? authoredLength_ : keyedLength_; }
    void SetLength(float seconds) { authoredLength_ = seconds > 0.f ? seconds : 0.f; }
    float frameRate() const { return frameRate_; }
    void SetFrameRate(float fps) { frameRate_ = fps > 0.f ? fps : 60.f; }
    WrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }
    bool isLooping() const { return wrapMode_ == WrapMode::Loop || wrapMode_ == WrapMode::PingPong; }

    // Replaces the curve on that binding (an empty curve removes it).
    void SetCurve(const std::string& path, const std::string& type, const std::string& property, AnimationCurve curve);
    void ClearCurves();
    const std::vector<AnimationClipCurve>& curves() const { return curves_; }
    void SetCurves(std::vector<AnimationClipCurve> curves);

    void AddEvent(AnimationEvent event);  // kept in time order
    const std::vector<AnimationEvent>& events() const { return events_; }
    void SetEvents(std::vector<AnimationEvent> events);

    // Poses `root` as the clip stands at `time` (clamped to the clip), at once, without events.
    void SampleAnimation(SceneObject* root, float time) const;

    // Changes whenever the curves change (players bind again).
    std::uint64_t revision() const { return revision_; }

    void Validate(ReadContext& ctx);

private:
    void CurvesChanged();
    void Measure();

    std::string name_;
    float authoredLength_ = 0.f;
    float keyedLength_ = 0.f;
    float frameRate_ = 60.f;
    WrapMode wrapMode_ = WrapMode::Once;
    std::vector<AnimationClipCurve> curves_;
    std::vector<AnimationEvent> events_;
    std::uint64_t revision_ = 0;
};

}  // namespace sk
