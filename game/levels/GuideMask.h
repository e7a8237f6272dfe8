#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/RectTransform.h"

// The tutorial's darkness over the whole screen with a hole around one control. Touches pass only
// inside the hole, or nowhere while `_blockClick` is set; SetLerpSize shrinks the target onto its
// size while the darkness fades in.
class GuideMask : public sk::ui::MaskableGraphic, public sk::ui::ICanvasRaycastFilter {
public:
    sk::Handle<sk::ui::RectTransform> _target;
    float _expand = 10.f;
    int _lerpFactor = 15;
    float _lerpDuration = 1.f;
    sk::Vector2 _targetSize;
    bool _blockClick = true;
    sk::Vector3 _targetMin, _targetMax;
    std::optional<sk::Vector2> _lastSizeDelta;
    bool _canRefresh = true;
    sk::Handle<sk::Transform> _cacheTrans;

    sk::ui::RectTransform* MaskTarget() const { return _target.get(); }
    void SetTarget(sk::ui::RectTransform* target);
    void SetLerpSize(sk::Vector2 targetSize, float expand, bool blockClick, std::function<void(GuideMask*)> onLerpOver);

    bool IsRaycastLocationValid(sk::Vector2 screenPoint, sk::Camera* eventCamera) override;

    void Awake() override;
    // After the frame's motion (code, animations, tweens): a moved target moves the hole in that frame.
    void LateUpdate() override;
    void OnDisable() override;

protected:
    void OnPopulateMesh(sk::Mesh& mesh) override;

private:
    void RefreshHole();
    void TakeTargetState();
    sk::Sequence Shrink(sk::Vector2 end, std::function<void(GuideMask*)> onLerpOver);
    void FinishShrink(sk::Vector2 end);
    void SetEventTriggerEnabled(bool enabled);

    std::uint64_t targetVersion_ = 0;
    // While shrinking: the click setting to give back, and the size the target ends at.
    bool shrinking_ = false;
    bool blockClickBefore_ = true;
    sk::Vector2 shrinkEnd_;
};
