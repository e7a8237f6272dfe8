/*
 * Turns a drag anywhere in a large trigger box into a launch of `shotObj`. Awake prepares the
 * hidden path line, the touch box and a body held kinematic, and Begin switches them on. Each drag
 * event clamps the pull into `m_ShotPos` and redraws the predicted path, and the release fires
 * from that same clamped pull. Firing gives up `shotObj` and ends the mode, which also switches
 * the touch box off.
 */
#include "game/levels/GModeSlingShot.h"

#include "engine/core/FieldCodec.h"
#include "engine/render/Material.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/TUtility.h"

namespace {
// The pull is measured in the play plane: a camera off the plane would otherwise put its distance
// into every pull.
bool PlanePoint(const sk::PointerEventData& e, sk::Vector3& out) {
    sk::Camera* camera = sk::Camera::main();
    if (!camera) return false;
    out = camera->ScreenToWorldPoint({e.position.x, e.position.y, 0.f});
    out.z = 0.f;
    return true;
}

// Null both for an empty handle and for an object without a body, so callers need one check only.
sk::Rigidbody2D* BodyOf(const sk::Handle<sk::SceneObject>& o) { return o ? o->GetComponent<sk::Rigidbody2D>() : nullptr; }
}  // namespace

void GModeSlingShot::Awake() {
    SetEnabled(false);
    m_PathLine = CreatLine("PathLine");
    m_PathLine->sceneObject()->SetActive(false);
    // Kinematic keeps gravity from pulling the body down before it is fired.
    if (sk::Rigidbody2D* body = BodyOf(shotObj)) body->setBodyType(sk::RigidbodyType2D::Kinematic);
    auto* area = sceneObject()->AddComponent<sk::BoxCollider2D>();
    area->setSize({50.f, 50.f});
    area->setIsTrigger(true);
    area->SetEnabled(false);
    boxCollider2D = area;
}

void GModeSlingShot::Begin(FinishCallback onFinish) {
    GModeBase::Begin(std::move(onFinish));
    SetEnabled(true);
    if (boxCollider2D) boxCollider2D->SetEnabled(true);
    if (shotObj) shotObj->SetActive(true);
}

void GModeSlingShot::End(std::string key) {
    GModeBase::End(std::move(key));
    // A screen-wide touch area left on would take the drags meant for whatever comes next.
    if (boxCollider2D) boxCollider2D->SetEnabled(false);
}

sk::LineRenderer* GModeSlingShot::CreatLine(const std::string& name) {
    sk::SceneObject* o = sk::SceneObject::Create("Line - " + name, sceneObject()->scene());
    auto* line = o->AddComponent<sk::LineRenderer>();
    line->SetSharedMaterial(lineMaterial);
    line->startWidth = line->endWidth = lineWidth;
    line->colorGradient = lineGradient;
    line->useWorldSpace = true;
    line->numCornerVertices = 20;
    line->numCapVertices = 20;
    return line;
}

void GModeSlingShot::OnBeginDrag(sk::PointerEventData& e) {
    sk::Vector3 p;
    if (!PlanePoint(e, p)) return;
    m_InputPos = m_DefaultPos = p;
}

void GModeSlingShot::OnDrag(sk::PointerEventData& e) {
    if (!PlanePoint(e, m_InputPos)) return;
    const sk::Vector3 pull = m_InputPos - m_DefaultPos;
    // A pull longer than `dragMaxLength` keeps its direction but is cut to that length. With a
    // limit of 2, a pull of 3 gives a ratio of 1 and a pull of 1 gives 0.5.
    m_ShotPos = pull.magnitude() > dragMaxLength ? m_DefaultPos + pull.normalized() * dragMaxLength : m_InputPos;
    const float ratio = dragMaxLength > 0.f ? sk::Vector3::Distance(m_ShotPos, m_DefaultPos) / dragMaxLength : 0.f;
    if (shotObj) {
        const sk::Vector3 start = shotObj->transform()->position();
        // The pull is moved over to the body, since the finger may have started anywhere on the
        // screen.
        UpdatePathLine(ratio, start, start + (m_ShotPos - m_DefaultPos));
    }
    // Vibrates only when the pointer has moved since the previous drag event.
    if (!(m_InputPos == lastInputPos)) TUtility::Vibrate(1);
    lastInputPos = m_InputPos;
}

// `end` gives the direction only; the strength comes from `ratio`. The starting velocity has to be
// worked out as in OnEndDrag, or the body will leave the path shown.
void GModeSlingShot::UpdatePathLine(float ratio, sk::Vector3 start, sk::Vector3 end) {
    if (!m_PathLine) return;
    m_PathLine->sceneObject()->SetActive(true);
    const sk::Vector3 dir = (start - end).normalized();
    const sk::Vector2 v = sk::Vector2{dir.x, dir.y} * (shotSpeed * ratio);
    const sk::Vector2 g = sk::Physics2D::gravity();
    const int count = pathSegmentsCount > 0 ? pathSegmentsCount : 0;
    std::vector<sk::Vector3> points;
    points.reserve(static_cast<std::size_t>(count));
    if (count > 0) points.push_back(start);
    for (int i = 1; i < count; ++i) {
        // Points lie five physics steps apart. With a step of 0.02 s that is 0.1 s, so 15 points
        // show the first 1.4 s of flight.
        const float t = sk::Time::fixedDeltaTime() * static_cast<float>(i) * 5.f;
        const sk::Vector2 p = sk::Vector2{start.x, start.y} + v * t + g * (0.5f * t * t);
        points.push_back({p.x, p.y, 0.f});
    }
    m_PathLine->SetPositions(std::move(points));
}

void GModeSlingShot::OnEndDrag(sk::PointerEventData&) {
    if (m_PathLine) m_PathLine->sceneObject()->SetActive(false);
    const float d = sk::Vector3::Distance(m_ShotPos, m_DefaultPos);
    // A pull of one world unit or less cancels the shot, and the mode goes on waiting for another
    // drag.
    if (d <= 1.f) return;
    sk::Rigidbody2D* body = BodyOf(shotObj);
    if (!body) return;
    const sk::Vector3 dir = (m_DefaultPos - m_ShotPos).normalized();
    body->setBodyType(sk::RigidbodyType2D::Dynamic);
    // Speed grows in proportion to the pull: with `shotSpeed` 10 and `dragMaxLength` 2, a pull of
    // 1.5 fires at 7.5.
    body->setVelocity(sk::Vector2{dir.x, dir.y} * (shotSpeed * d / dragMaxLength));
    body->AddTorque(torqueForce);
    // With the handle empty, a later drag neither draws a path nor fires the body again.
    shotObj = nullptr;
    End("");
}

SK_REGISTER(GModeSlingShot) {
    sk::RegisterComponent<GModeSlingShot, GModeBase>("GModeSlingShot")
        .Field("shotObj", &GModeSlingShot::shotObj)
        .Field("shotSpeed", &GModeSlingShot::shotSpeed)
        .Field("dragMaxLength", &GModeSlingShot::dragMaxLength)
        .Field("torqueForce", &GModeSlingShot::torqueForce)
        .Field("pathSegmentsCount", &GModeSlingShot::pathSegmentsCount)
        .Field("pathSegmentsScale", &GModeSlingShot::pathSegmentsScale)
        .Field("lineMaterial", &GModeSlingShot::lineMaterial)
        .Field("lineWidth", &GModeSlingShot::lineWidth)
        .Field("lineGradient", &GModeSlingShot::lineGradient);
}
