/*
 * Moves a hose's free end with the pointer and docks it when it is let go while linked. Starting a
 * drag closes the flow through the end, dragging places and turns the handle within the creator's
 * length limits, and release starts a sequence that glides in and reopens the flow. The creator
 * redraws the body from the end's position and up. That up points back along the hose, because the
 * curve's last control point is set out along it.
 */
#include "game/levels/PipeSoftDrag.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "game/levels/PipeHeaderBase.h"
#include "game/levels/PipeSoftCreator.h"

namespace {
// Each glide step covers a fraction of what is left, so arrival is judged by this distance rather
// than by equality.
constexpr float kNear = 0.05f;

sk::Vector3 Planar(sk::Vector3 v) { return {v.x, v.y, 0.f}; }

// Turns `t` in the plane so that its up direction is `up`.
void SetUp(sk::Transform* t, sk::Vector3 up) {
    // A vector without planar length has no direction; the rotation is left as it was instead of
    // snapping to 0 degrees.
    if (Planar(up).sqrMagnitude() < 1e-8f) return;
    t->setRotation(sk::Quaternion::Euler(0.f, 0.f, std::atan2(-up.x, up.y) * 57.29578f));
}

// Turns the up direction of `t` a step towards `goal`. A goal straight behind would interpolate
// through zero: it is approached by way of the side.
void TurnUpTowards(sk::Transform* t, sk::Vector3 goal, float factor) {
    const sk::Vector3 from = Planar(t->up());
    goal = Planar(goal).normalized();
    sk::Vector3 next = sk::Vector3::Lerp(from, goal, factor);
    if (next.sqrMagnitude() < 1e-6f) next = sk::Vector3::Lerp(from, sk::Vector3{-from.y, from.x, 0.f}, factor);
    SetUp(t, next);
}

float UpAngle(sk::Vector3 a, sk::Vector3 b) { return sk::Vector2::Angle({a.x, a.y}, {b.x, b.y}); }

// `back` units behind `target` against its up, at the depth of `handle`.
sk::Vector3 GoalBehind(const sk::Transform* target, const sk::Transform* handle, float back) {
    sk::Vector3 g = target->position() - target->up() * back;
    // Keeping the handle's own depth makes the distance tests in the glide purely planar.
    g.z = handle->position().z;
    return g;
}
}  // namespace

// Found on creation: a handle the pipe mode switches off straight away still knows its hose.
void PipeSoftDrag::Awake() {
    m_Creator = GetComponentInParent<PipeSoftCreator>();
    m_Header = GetComponent<PipeHeaderBase>();
    root = transform()->parent();
}

void PipeSoftDrag::OnBeginDrag(sk::PointerEventData&) {
    if (!b_CanDrag) return;
    StopAllSequences();
    if (!m_Header) return;
    // Unforced, so an end that gives out fluid keeps its State for Join to reopen, while an end
    // that takes fluid in drops to None. In the second case the linked end still has flow, and
    // spills from here on.
    m_Header->CloseFuild(false);
    if (m_Header->LinkPipe && m_Header->LinkPipe->State != PipeHeaderBase::HeaderState::None) m_Header->LinkPipe->EffectShow(true);
}

void PipeSoftDrag::OnDrag(sk::PointerEventData& e) {
    if (!b_CanDrag) return;
    DragTo(e.position, e.delta);
}

void PipeSoftDrag::DragTo(sk::Vector2 screen, sk::Vector2 movement) {
    sk::Camera* camera = sk::Camera::main();
    if (!camera || !m_Creator || !m_Creator->m_RootStart || !root) return;
    sk::Transform* self = transform();
    sk::Vector3 point = camera->ScreenToWorldPoint({screen.x, screen.y, 0.f});
    point.z = self->position().z;
    // The hose cannot reach behind its start.
    sk::Vector3 local = m_Creator->m_RootStart->InverseTransformPoint(point);
    // Clamping in the start's own space slides the point sideways along the start instead of
    // refusing the move.
    if (local.y < 0.f) local.y = 0.f;
    point = m_Creator->m_RootStart->TransformPoint(local);

    const sk::Vector3 from = root->position();
    const sk::Vector3 toPoint = point - from;
    // With limits of 3 and 10, a pointer 14 units from the root puts the handle at 10, and one 1
    // unit away puts it at 3.
    const float distance = std::clamp(toPoint.magnitude(), m_Creator->m_LengthMin, m_Creator->m_LengthMax);
    sk::Vector3 dir = toPoint.normalized();
    // A pointer right on the root gives no direction, so the handle keeps the one it has.
    if (dir.sqrMagnitude() < 1e-8f) dir = (self->position() - from).normalized();
    self->setPosition(from + dir * distance);

    const float step = sk::Time::fixedDeltaTime();
    const bool linked = m_Header && m_Header->LinkPipe;
    if (!linked) {
        const sk::Vector3 move{movement.x, movement.y, 0.f};
        // Turns only when the pointer moves away from the root; pulling back leaves the handle's
        // facing alone.
        if (sk::Vector3::Dot(self->position() - from, move) > 0.f) TurnUpTowards(self, -move, step * m_DragRotetaSpeed);
    } else {
        const sk::Vector3 toLinked = Planar(m_Header->LinkPipe->transform()->position() - self->position());
        TurnUpTowards(self, -toLinked, step * 10.f);
    }
}

void PipeSoftDrag::OnEndDrag(sk::PointerEventData&) {
    if (!b_CanDrag) return;
    if (m_Header && m_Header->LinkPipe) Join();
}

void PipeSoftDrag::Join() {
    StartSequence([](PipeSoftDrag* self) -> sk::Sequence {
        // Drag events are ignored until the sequence ends, so pointer and glide never both move
        // the handle.
        self->b_CanDrag = false;
        sk::Transform* handle = self->transform();
        sk::Handle<sk::Transform> target = self->m_Header->LinkPipe->LinkPoint();
        // The distance from the handle's pivot to its own link point. Stopping this far out,
        // facing the target, brings the link point rather than the pivot to the target.
        const float offset = sk::Vector3::Distance(self->m_Header->LinkPoint()->position(), handle->position());
        const float factor = self->m_LerpSpeed * sk::Time::fixedDeltaTime();
        // Approach from in front of the other end, turning to face it.
        while (target) {
            // With an offset of 0.5 the first goal lies 3.5 units out and the second 0.5, so the
            // turn is finished before the handle moves in.
            const sk::Vector3 to = GoalBehind(target.get(), handle, offset + 3.f);
            handle->setPosition(sk::Vector3::Lerp(handle->position(), to, factor));
            TurnUpTowards(handle, -target->up(), factor);
            // Ends face each other when their ups are opposite, which is 180 degrees; both place
            // and facing must be reached.
            if (sk::Vector3::Distance(handle->position(), to) < kNear && UpAngle(handle->up(), target->up()) >= 179.f) break;
            co_await sk::NextFrame();
        }
        // Then straight in.
        while (target) {
            const sk::Vector3 to = GoalBehind(target.get(), handle, offset);
            handle->setPosition(sk::Vector3::Lerp(handle->position(), to, factor));
            if (sk::Vector3::Distance(handle->position(), to) < kNear) break;
            co_await sk::NextFrame();
        }
        PipeHeaderBase* header = self->m_Header.get();
        if (header) {
            // Whichever end still has flow is opened again with its own State and fluid type, and
            // passes the flow on if it is InToOut. This end is asked first.
            if (header->State != PipeHeaderBase::HeaderState::None) {
                header->OpenFuild(header->State, header->GetFluidType());
            } else if (PipeHeaderBase* linked = header->LinkPipe.get(); linked && linked->State != PipeHeaderBase::HeaderState::None) {
                linked->OpenFuild(linked->State, linked->GetFluidType());
            }
        }
        self->b_CanDrag = true;
    }(this));
}

SK_REGISTER(PipeSoftDrag) {
    sk::RegisterComponent<PipeSoftDrag, sk::Behaviour>("PipeSoftDrag")
        .Field("m_LerpSpeed", &PipeSoftDrag::m_LerpSpeed)
        .Field("m_DragRotetaSpeed", &PipeSoftDrag::m_DragRotetaSpeed)
        .Field("b_CanDrag", &PipeSoftDrag::b_CanDrag);
}
