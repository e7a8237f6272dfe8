#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/levels/GModeBase.h"

namespace sk {
class BoxCollider2D;
class LineRenderer;
class Material;
class SceneObject;
class Transform;
}  // namespace sk

// Draw a line and it becomes a solid body built from thin boxes along the stroke. The mode reports
// once the strokes add up to `m_DrawLengthThreshold`, and goes on taking strokes afterwards. A
// stroke stops by itself where it would run into another collider.
class GModePhysicsLine : public GModeBase {
public:
    sk::Color m_LineColor = sk::Color::black();
    std::shared_ptr<sk::Material> m_LineMaterial;
    float m_LineWidth = 0.05f;
    bool m_IsLinePhysics = true;
    bool m_IgnoreCharacterLayer = false;
    sk::Handle<sk::Transform> m_Pencil;
    float m_DrawLengthThreshold = 10.f;
    int m_MaxLineCount = 10;
    std::vector<sk::Handle<sk::SceneObject>> listLine;
    std::vector<sk::Vector2> listPoint;
    sk::Handle<sk::SceneObject> currentLine;
    sk::Handle<sk::SceneObject> currentColliderObject;
    sk::Vector3 lastMosPos;
    sk::Handle<sk::BoxCollider2D> currentBoxCollider2D;
    sk::Handle<sk::LineRenderer> currentLineRenderer;
    bool stopHolding = false;
    bool allowDrawing = false;
    float drawLengthNow = 0.f;

    bool IsFinish() const override { return drawLengthNow >= m_DrawLengthThreshold; }
    void Start() override;
    void Begin(FinishCallback onFinish) override;
    void End(std::string key) override;
    void Update() override;

    void CreateLine(sk::Vector3 pointerPosition);
    void FinishLine();
    void StopAllPhysics();

private:
    int LineLayer() const;
    void SetPencil(bool shown);
    void SetWiggle(bool on);
    // The segments thinned to their final thickness, the body set to continuous detection.
    void SettleSegments();
    void EnableSegments();
};
