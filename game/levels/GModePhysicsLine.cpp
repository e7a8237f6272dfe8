/*
 * Lets the player draw strokes that become physics bodies. While the button is held, Update adds
 * points to a line object and one child box collider per pair of neighbouring points, all still
 * disabled. On release, or when the stroke would run into another collider, the boxes are enabled,
 * FinishLine gives the line its body and mass, and SettleSegments thins the boxes. Finished
 * strokes wait in listLine, oldest first, and their lengths add up in drawLengthNow.
 */
#include "game/levels/GModePhysicsLine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/ui/EventSystem.h"
#include "game/core/TUtility.h"

namespace {
// Height of a segment's box while drawing and while the mass is taken; half of it, 0.05, is how
// far the two side rays lie from the middle one.
constexpr float kSegmentThickness = 0.1f;
constexpr float kSettledThickness = 0.05f;
// Multiplies the mass the engine works out from the boxes: 0.2 becomes 100.
constexpr float kMassScale = 500.f;
// Strokes this long or shorter still become bodies but do not count.
constexpr float kShortestCounted = 1.f;

// Collects the boxes of the direct children in child order; a null line gives an empty list, so
// callers need no check of their own.
std::vector<sk::BoxCollider2D*> Segments(sk::SceneObject* line) {
    std::vector<sk::BoxCollider2D*> out;
    if (!line) return out;
    sk::Transform* t = line->transform();
    for (std::size_t i = 0; i < t->childCount(); ++i)
        if (auto* box = t->GetChild(i)->sceneObject()->GetComponent<sk::BoxCollider2D>()) out.push_back(box);
    return out;
}

// Looks one level up only, which is enough because segments are parented directly to their line.
bool IsChildOf(sk::SceneObject* o, sk::SceneObject* parent) {
    return o && parent && o->transform()->parent() == parent->transform();
}
}  // namespace

void GModePhysicsLine::Start() {
    SetPencil(false);
    // This changes the material itself, so whatever else shares it takes on the colour too.
    if (m_LineMaterial) m_LineMaterial->SetColor(m_LineColor);
    if (sk::Prefs::GetInt("isSound2DMuteSoundEffect", 0) == 1 && m_Pencil)
        if (auto* sound = m_Pencil->sceneObject()->GetComponent<sk::AudioSource>()) sound->SetEnabled(false);
}

void GModePhysicsLine::Begin(FinishCallback onFinish) {
    GModeBase::Begin(std::move(onFinish));
    drawLengthNow = 0.f;
}

void GModePhysicsLine::End(std::string key) {
    GModeBase::End(std::move(key));
    // Drawing goes on after the mode has reported.
    SetEnabled(true);
}

int GModePhysicsLine::LineLayer() const {
    const int layer = sk::LayerMask::NameToLayer(m_IgnoreCharacterLayer ? "IgnoreCharacter" : "Default");
    // An unknown layer name gives a negative number, which is replaced by layer 0.
    return layer < 0 ? 0 : layer;
}

void GModePhysicsLine::SetPencil(bool shown) {
    if (m_Pencil) m_Pencil->sceneObject()->SetActive(shown);
}

void GModePhysicsLine::SetWiggle(bool on) {
    if (!m_Pencil) return;
    // The component is looked up by its name; a pencil without it is simply left still.
    if (auto* wiggle = dynamic_cast<sk::Behaviour*>(m_Pencil->sceneObject()->GetComponent("TrignometricRotation")))
        wiggle->SetEnabled(on);
}

void GModePhysicsLine::CreateLine(sk::Vector3) {
    sk::SceneObject* line = sk::SceneObject::Create("Line", sceneObject()->scene());
    line->SetLayer(LineLayer());
    auto* renderer = line->AddComponent<sk::LineRenderer>();
    renderer->SetSharedMaterial(m_LineMaterial);
    renderer->SetPositionCount(0);
    renderer->startWidth = renderer->endWidth = m_LineWidth;
    renderer->SetColors(m_LineColor, m_LineColor);
    // Points are kept in the line's own space, so the drawing moves along once the body moves.
    // Update writes world coordinates into them, which agrees only while the line object sits
    // unrotated at the origin.
    renderer->useWorldSpace = false;
    currentLine = line;
    currentLineRenderer = renderer;
}

void GModePhysicsLine::Update() {
    sk::Camera* camera = sk::Camera::main();
    if (!camera) return;
    const sk::Vector3 screen = sk::Input::mousePosition();
    const sk::Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0.f});
    const bool held = sk::Input::GetMouseButton(0);
    if (!held) SetPencil(false);

    if (sk::Input::GetMouseButtonDown(0)) {
        sk::ui::EventSystem* events = sk::ui::EventSystem::current();
        // With physical strokes, a press while a UI object is selected blocks drawing until a
        // later press allows it again.
        if (events && events->currentSelectedGameObject() && m_IsLinePhysics) {
            allowDrawing = false;
        } else if (!(events && events->IsPointerOverGameObject(0))) {
            stopHolding = false;
            allowDrawing = true;
            listPoint.clear();
            CreateLine(w);
        }
    } else if (held && !stopHolding && allowDrawing) {
        // lastMosPos still holds the previous frame's position here. The pencil follows one frame
        // behind the pointer and wiggles only while the pointer moves.
        if (!(w == lastMosPos)) {
            if (m_Pencil) m_Pencil->setPosition({lastMosPos.x, lastMosPos.y, 0.f});
            SetPencil(true);
            SetWiggle(true);
            TUtility::Vibrate(1);
        } else {
            SetWiggle(false);
        }
        const sk::Vector2 p{w.x, w.y};
        sk::LineRenderer* renderer = currentLineRenderer.get();
        // A position already in the stroke is skipped, so a resting pointer adds nothing and no
        // segment has zero length.
        if (renderer && std::find(listPoint.begin(), listPoint.end(), p) == listPoint.end()) {
            listPoint.push_back(p);
            renderer->SetPositionCount(renderer->positionCount() + 1);
            renderer->SetPosition(renderer->positionCount() - 1, {p.x, p.y, 0.f});
            // The first point has no partner yet, so a stroke of n points has n - 1 segments.
            if (listPoint.size() >= 2) {
                const sk::Vector2 a = listPoint[listPoint.size() - 2], b = listPoint.back();
                const float length = sk::Vector2::Distance(a, b);
                const sk::Vector2 mid = (a + b) * 0.5f;
                sk::SceneObject* segment = sk::SceneObject::Create("Collider", sceneObject()->scene());
                segment->SetLayer(LineLayer());
                segment->transform()->setPosition({mid.x, mid.y, 0.f});
                // The box's long side is turned along the step: from (0,0) to (0,2) the middle is
                // (0,1), the length 2 and the angle 90 degrees.
                const float angle = std::atan2(b.y - a.y, b.x - a.x) * sk::kRad2Deg;
                segment->transform()->setEulerAngles({0.f, 0.f, angle});
                segment->transform()->SetParent(currentLine->transform());
                auto* box = segment->AddComponent<sk::BoxCollider2D>();
                box->setSize({length, kSegmentThickness});
                // Stays off until EnableSegments, so an unfinished stroke pushes nothing.
                box->SetEnabled(false);
                currentColliderObject = segment;
                currentBoxCollider2D = box;

                // Three rays from half a segment behind its start, along it and to either side.
                const sk::Vector3 r3 = segment->transform()->right(), u3 = segment->transform()->up();
                const sk::Vector2 c = mid, r{r3.x, r3.y}, u{u3.x, u3.y};
                // For a step from (0,0) to (2,0) the middle is (1,0), so the ray starts at (-1,0)
                // and its reach of 3 ends exactly at the new point.
                const sk::Vector2 o1 = c - r * length;
                const sk::Vector2 o2 = c + u * (kSegmentThickness / 2.f) - r * length;
                const sk::Vector2 o3 = c - u * (kSegmentThickness / 2.f) - r * length;
                const float reach = sk::Vector2::Distance(p, o1);
                sk::RaycastHit2D hit;
                for (sk::Vector2 o : {o1, o2, o3}) {
                    hit = sk::Physics2D::Raycast(o, r, reach, camera->cullingMask);
                    if (hit) break;
                }
                // Hits on the stroke's own segments do not stop it. The new segment is destroyed
                // at once, not later, so that the calls below no longer find it among the
                // children.
                if (hit && !IsChildOf(hit.collider->sceneObject(), currentLine.get())) {
                    // Cut off at A: the stroke ends where the next step would have run into the collider.
                    sk::Object::DestroyImmediate(segment);
                    currentColliderObject = nullptr;
                    currentBoxCollider2D = nullptr;
                    // The new point goes from both the renderer and listPoint, so that both match
                    // the segments that remain.
                    renderer->SetPositionCount(renderer->positionCount() - 1);
                    listPoint.pop_back();
                    listLine.push_back(currentLine);
                    // The colliders count for the body's mass as on a release.
                    EnableSegments();
                    FinishLine();
                    SetPencil(false);
                    SettleSegments();
                    // The rest of this hold and its release are ignored; the next press that
                    // starts a stroke clears the flag.
                    stopHolding = true;
                }
            }
        }
    } else if (sk::Input::GetMouseButtonUp(0) && !stopHolding && allowDrawing) {
        // A tap without a single segment leaves no object behind and is not counted as a stroke.
        if (currentLine && Segments(currentLine.get()).empty()) {
            sk::Object::Destroy(currentLine.get());
            currentLine = nullptr;
            currentLineRenderer = nullptr;
        } else if (currentLine) {
            // The order matters: the boxes must be on before FinishLine reads the mass, and the
            // line must be in listLine before FinishLine checks the limit.
            EnableSegments();
            listLine.push_back(currentLine);
            FinishLine();
        }
        SetPencil(false);
        SettleSegments();
    }
    // Updated last, because the comparison above needs the position of the frame before.
    lastMosPos = w;
}

void GModePhysicsLine::EnableSegments() {
    for (sk::BoxCollider2D* box : Segments(currentLine.get())) box->SetEnabled(true);
}

// Must follow FinishLine: the body has to exist, and automatic mass is off by then, so thinning
// the boxes from 0.1 to 0.05 no longer changes the weight. Continuous detection helps keep the
// thin boxes from passing through others in one step.
void GModePhysicsLine::SettleSegments() {
    sk::SceneObject* line = currentLine.get();
    if (!line) return;
    for (sk::BoxCollider2D* box : Segments(line)) box->setSize({box->size().x, kSettledThickness});
    if (auto* body = line->GetComponent<sk::Rigidbody2D>())
        body->setCollisionDetectionMode(sk::CollisionDetectionMode2D::Continuous);
}

void GModePhysicsLine::FinishLine() {
    sk::SceneObject* line = currentLine.get();
    if (!line) return;
    auto* body = line->GetComponent<sk::Rigidbody2D>();
    if (!body) body = line->AddComponent<sk::Rigidbody2D>();
    // Automatic mass is switched on just long enough to read it, then off so the scaled value can
    // be set.
    body->setUseAutoMass(true);
    const float automatic = body->mass();
    body->setUseAutoMass(false);
    body->setMass(automatic * kMassScale);
    // Without line physics the stroke stays where it was drawn instead of falling.
    if (!m_IsLinePhysics) body->setBodyType(sk::RigidbodyType2D::Kinematic);

    float length = 0.f;
    if (sk::LineRenderer* renderer = currentLineRenderer.get()) {
        // Measures the points that were really drawn, so a point removed at a cut-off does not
        // count.
        const auto& points = renderer->positions();
        for (std::size_t i = 1; i < points.size(); ++i)
            length += sk::Vector2::Distance({points[i - 1].x, points[i - 1].y}, {points[i].x, points[i].y});
    }
    if (length > kShortestCounted) drawLengthNow += length;

    // The new stroke is already in the list: with a limit of 3, the fourth stroke removes the
    // first. The length of a removed stroke stays in drawLengthNow.
    if (static_cast<int>(listLine.size()) > m_MaxLineCount) {
        if (sk::SceneObject* oldest = listLine.front().get()) sk::Object::Destroy(oldest);
        listLine.erase(listLine.begin());
    }
    if (IsFinish()) End("");
}

// Freezes the finished strokes in place; entries whose object is gone are skipped, and a stroke
// still being drawn is not in the list yet.
void GModePhysicsLine::StopAllPhysics() {
    for (auto& line : listLine) {
        if (!line) continue;
        if (auto* body = line->GetComponent<sk::Rigidbody2D>()) {
            body->setBodyType(sk::RigidbodyType2D::Kinematic);
            body->setSimulated(false);
        }
    }
}

SK_REGISTER(GModePhysicsLine) {
    sk::RegisterComponent<GModePhysicsLine, GModeBase>("GModePhysicsLine")
        .Field("m_LineColor", &GModePhysicsLine::m_LineColor)
        .Field("m_LineMaterial", &GModePhysicsLine::m_LineMaterial)
        .Field("m_LineWidth", &GModePhysicsLine::m_LineWidth)
        .Field("m_IsLinePhysics", &GModePhysicsLine::m_IsLinePhysics)
        .Field("m_IgnoreCharacterLayer", &GModePhysicsLine::m_IgnoreCharacterLayer)
        .Field("m_Pencil", &GModePhysicsLine::m_Pencil)
        .Field("m_DrawLengthThreshold", &GModePhysicsLine::m_DrawLengthThreshold)
        .Field("m_MaxLineCount", &GModePhysicsLine::m_MaxLineCount);
}
