#pragma once
#include <memory>

#include "engine/core/Gradient.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "game/levels/GModeBase.h"

namespace sk {
class BoxCollider2D;
class LineRenderer;
class Material;
class SceneObject;
}  // namespace sk

// Pull back and let go, like a sling: a dotted path shows where the body will fly, and on release
// it is fired opposite to the pull, faster the longer the pull.
class GModeSlingShot : public GModeBase, public sk::IBeginDragHandler, public sk::IDragHandler, public sk::IEndDragHandler {
public:
    sk::Handle<sk::SceneObject> shotObj;
    float shotSpeed = 10.f;
    float dragMaxLength = 2.f;
    float torqueForce = 10.f;
    int pathSegmentsCount = 15;
    int pathSegmentsScale = 2;  // kept for content; the path's step is fixed
    std::shared_ptr<sk::Material> lineMaterial;
    float lineWidth = 0.2f;
    sk::Gradient lineGradient;
    sk::Handle<sk::LineRenderer> m_PathLine;
    sk::Vector3 m_InputPos;
    sk::Vector3 m_DefaultPos;
    sk::Vector3 m_ShotPos;
    sk::Vector3 lastInputPos;
    sk::Handle<sk::BoxCollider2D> boxCollider2D;

    void Awake() override;
    void Begin(FinishCallback onFinish) override;
    void End(std::string key) override;

    void OnBeginDrag(sk::PointerEventData& e) override;
    void OnDrag(sk::PointerEventData& e) override;
    void OnEndDrag(sk::PointerEventData& e) override;

    sk::LineRenderer* CreatLine(const std::string& name);
    void UpdatePathLine(float ratio, sk::Vector3 start, sk::Vector3 end);
};
